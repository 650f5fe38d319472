// A colour laid over a block of pixels through coverage gives, pixel for pixel, what Blend
// gives, whatever the block's width and wherever it starts, and leaves uncovered pixels and
// every pixel outside the block alone.
#include "gdi/coverage_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi/raster.h"

namespace platform::gdi {
namespace {

std::uint32_t Expected(std::uint32_t under, std::uint32_t color, unsigned alpha) {
    if (alpha == 0) {
        return under;
    }
    return alpha == 255 ? color : Blend(under, color, alpha);
}

// Deterministic pixels and coverage with every kind of neighbour: runs of none, full and
// partial coverage, and pixels carrying bits above their colour.
std::uint32_t PixelAt(std::size_t i) {
    return static_cast<std::uint32_t>(i * 2654435761u) ^ (i % 3 == 0 ? 0xFF000000u : 0u);
}

std::uint8_t CoverageAt(std::size_t i) {
    switch ((i / 4) % 4) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return static_cast<std::uint8_t>(i * 37 + i / 7);
    }
}

TEST(CoverageBlend, EveryPixelIsBlendsResultForEveryWidthAndStart) {
    const std::uint32_t colors[] = {0x000000, 0xFFFFFF, 0x1E90FF, 0x7F8081};
    constexpr std::size_t kPitch = 70;   // pixels a row
    constexpr std::size_t kStride = 67;  // coverage bytes a row
    constexpr std::size_t kRows = 3;
    for (const std::uint32_t color : colors) {
        for (std::size_t start = 0; start < 5; ++start) {
            for (std::size_t width = 0; start + width <= kStride; ++width) {
                std::vector<std::uint32_t> pixels(kPitch * kRows);
                std::vector<std::uint8_t> coverage(kStride * kRows);
                for (std::size_t i = 0; i < pixels.size(); ++i) {
                    pixels[i] = PixelAt(i + width);
                }
                for (std::size_t i = 0; i < coverage.size(); ++i) {
                    coverage[i] = CoverageAt(i + start * 3);
                }
                const std::vector<std::uint32_t> before = pixels;
                // The last row is left out of the block.
                BlendCoverage(pixels.data() + start, kPitch,
                              {coverage.data() + start, kStride, width, kRows - 1}, color);
                for (std::size_t y = 0; y < kRows; ++y) {
                    for (std::size_t x = 0; x < kPitch; ++x) {
                        const std::uint32_t was = before[y * kPitch + x];
                        const bool inBlock = y < kRows - 1 && x >= start && x < start + width;
                        ASSERT_EQ(pixels[y * kPitch + x],
                                  inBlock ? Expected(was, color, coverage[y * kStride + x]) : was)
                            << "color " << color << " start " << start << " width " << width
                            << " pixel " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(CoverageBlend, EveryOpacityOverEveryChannelValueMatchesBlend) {
    const std::uint32_t color = 0x1E90FF;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> coverage;
    for (unsigned alpha = 0; alpha <= 255; ++alpha) {
        for (unsigned value = 0; value <= 255; ++value) {
            pixels.push_back((value << 16) | ((255 - value) << 8) | (value ^ 0x5A));
            coverage.push_back(static_cast<std::uint8_t>(alpha));
        }
    }
    const std::vector<std::uint32_t> before = pixels;
    BlendCoverage(pixels.data(), 256, {coverage.data(), 256, 256, 256}, color);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i], Expected(before[i], color, coverage[i])) << "pixel " << i;
    }
}

}  // namespace
}  // namespace platform::gdi
