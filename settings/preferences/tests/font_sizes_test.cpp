// The font page's rounding between listed point sizes and stored pixel heights, on the
// default screen (96 dpi) and the high-density one (192 dpi).
#include <gtest/gtest.h>

#include "FontSizes.h"

namespace nuv {
namespace {

struct SizeCase {
    int dpi;
    unsigned points;
    int pixels;  // stored as -pixels
};

class FontSizeTable : public testing::TestWithParam<SizeCase> {};

TEST_P(FontSizeTable, PointsToPixelsAndBack) {
    const SizeCase& test = GetParam();
    EXPECT_EQ(PixelHeightOfPoints(test.points, test.dpi), test.pixels);
    // Every listed size reads back as itself, so the page shows what was chosen.
    EXPECT_EQ(PointSizeOfHeight(-test.pixels, test.dpi), static_cast<int>(test.points));
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, FontSizeTable,
    testing::Values(SizeCase{96, 8, 11},     // 768 / 72 = 10 remainder 48: rounded up
                    SizeCase{96, 9, 12},     // 864 / 72 = 12 remainder 0
                    SizeCase{96, 10, 13},    // 960 / 72 = 13 remainder 24: not rounded up
                    SizeCase{96, 11, 15},    // 1056 / 72 = 14 remainder 48
                    SizeCase{96, 12, 16},    // 1152 / 72 = 16
                    SizeCase{96, 14, 19},    // 1344 / 72 = 18 remainder 48
                    SizeCase{96, 32, 43},    // 3072 / 72 = 42 remainder 48
                    SizeCase{192, 8, 21},    // 1536 / 72 = 21 remainder 24
                    SizeCase{192, 9, 24},    // 1728 / 72 = 24
                    SizeCase{192, 10, 27},   // 1920 / 72 = 26 remainder 48
                    SizeCase{192, 12, 32},   // 2304 / 72 = 32
                    SizeCase{192, 32, 85}),  // 6144 / 72 = 85 remainder 24
    [](const testing::TestParamInfo<SizeCase>& param) {
        return std::to_string(param.param.dpi) + "dpi" + std::to_string(param.param.points) + "pt";
    });

TEST(FontSizes, StoredHeightsRoundHalfUpToPoints) {
    EXPECT_EQ(PointSizeOfHeight(-16, 96), 12);  // 1152 / 96 = 12 remainder 0
    EXPECT_EQ(PointSizeOfHeight(-11, 96), 8);   // 792 / 96 = 8 remainder 24, below half
    EXPECT_EQ(PointSizeOfHeight(-14, 96), 11);  // 1008 / 96 = 10 remainder 48, half: up
    EXPECT_EQ(PointSizeOfHeight(-16, 192), 6);  // not a listed size: the page selects none
    EXPECT_EQ(PointSizeOfHeight(-23, 192), 9);  // 1656 / 192 = 8 remainder 120
    EXPECT_EQ(PointSizeOfHeight(-12, 0), 0);    // no screen: no size
}

}  // namespace
}  // namespace nuv
