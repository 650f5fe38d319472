// A colour laid over a run of pixels through coverage gives, pixel for pixel, what Blend
// gives, whatever the run's length and wherever it starts, and leaves uncovered pixels alone.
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

TEST(CoverageBlend, EveryPixelIsBlendsResultForEveryRunLengthAndStart) {
    const std::uint32_t colors[] = {0x000000, 0xFFFFFF, 0x1E90FF, 0x7F8081};
    constexpr std::size_t kPixels = 64;
    for (const std::uint32_t color : colors) {
        for (std::size_t start = 0; start < 5; ++start) {
            for (std::size_t count = 0; start + count <= kPixels; ++count) {
                std::vector<std::uint32_t> pixels(kPixels);
                std::vector<std::uint8_t> coverage(kPixels);
                for (std::size_t i = 0; i < kPixels; ++i) {
                    pixels[i] = PixelAt(i + count);
                    coverage[i] = CoverageAt(i + start * 3);
                }
                const std::vector<std::uint32_t> before = pixels;
                BlendCoverage(pixels.data() + start, coverage.data() + start, count, color);
                for (std::size_t i = 0; i < kPixels; ++i) {
                    const bool inRun = i >= start && i < start + count;
                    ASSERT_EQ(pixels[i],
                              inRun ? Expected(before[i], color, coverage[i]) : before[i])
                        << "color " << color << " start " << start << " count " << count
                        << " pixel " << i;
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
    BlendCoverage(pixels.data(), coverage.data(), pixels.size(), color);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i], Expected(before[i], color, coverage[i])) << "pixel " << i;
    }
}

}  // namespace
}  // namespace platform::gdi
