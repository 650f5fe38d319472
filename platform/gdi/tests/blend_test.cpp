// Laying a colour over a pixel with an opacity, channel by channel, rounded to nearest.
#include <gtest/gtest.h>

#include <cstdint>

#include "gdi/raster.h"

namespace platform::gdi {
namespace {

// Extracts the 8-bit channel at `shift`.
unsigned Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// The reference rounding from raster.h, which Blend must match exactly.
unsigned RoundedMix(unsigned under, unsigned over, unsigned alpha) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

// Six overs × 256 opacities × 256 unders, that is 393,216 blends.
TEST(Blend, EveryChannelIsTheRoundedMixForEveryOpacityAndPixel) {
    // Colours whose channels differ, so that a channel spilling into its neighbour shows.
    const std::uint32_t overs[] = {0x000000, 0xFFFFFF, 0xFF00FF, 0x00FF00, 0x1E90FF, 0x7F8081};
    for (const std::uint32_t over : overs) {
        for (unsigned alpha = 0; alpha <= 255; ++alpha) {
            for (unsigned value = 0; value <= 255; ++value) {
                // Red runs up, green runs down and blue is scrambled, so neighbouring channels
                // rarely match.
                const std::uint32_t under = (value << 16) | ((255 - value) << 8) | (value ^ 0x5A);
                const std::uint32_t mixed = Blend(under, over, alpha);
                // A carry out of the red lane would show up in the top byte.
                ASSERT_EQ(mixed >> 24, 0u);
                for (const int shift : {0, 8, 16}) {
                    ASSERT_EQ(Channel(mixed, shift),
                              RoundedMix(Channel(under, shift), Channel(over, shift), alpha))
                        << "over " << over << " under " << under << " alpha " << alpha << " shift "
                        << shift;
                }
            }
        }
    }
}

TEST(Blend, NoOpacityKeepsThePixelAndFullOpacityReplacesIt) {
    struct Case {
        std::uint32_t under;
        std::uint32_t over;
    };
    // At alpha 0 the formula gives (u·255 + 127) / 255 = u, and at 255 it gives o.
    const Case cases[] = {{0x000000, 0xFFFFFF}, {0x123456, 0xFEDCBA}, {0xE0E0FF, 0x000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Blend(c.under, c.over, 0), c.under);
        EXPECT_EQ(Blend(c.under, c.over, 255), c.over);
    }
}

}  // namespace
}  // namespace platform::gdi
