// Filling an area sets exactly its pixels inside the clip and the surface, whatever its width
// and wherever it starts, and leaves every other pixel as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "gdi/raster.h"

namespace platform::gdi {
namespace {

// The high byte is zero, so the fill value carries no bits above its colour.
constexpr std::uint32_t kFill = 0x00123456;

// Gives every pixel its own value: across 23 columns x*3 reaches at most 66, below one row's step
// of 97, so a stray write always shows.
std::uint32_t Before(int x, int y) {
    return 0x00A0A0A0u ^ static_cast<std::uint32_t>(x * 3 + y * 97);
}

bool Inside(const RECT& area, int x, int y) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

TEST(FillArea, SetsTheClippedAreaOnlyForEveryWidthAndStart) {
    constexpr int kWidth = 23;
    constexpr int kHeight = 4;
    // One clip holds the whole surface; the other cuts the area at left and right while matching
    // its top and bottom.
    const RECT clips[] = {{0, 0, 1000, 1000}, {2, 1, 17, 3}};
    for (const RECT& clip : clips) {
        // Starting at -2 and ending at width + 2 yields areas that leave the surface on either
        // side, and right == left yields empty ones.
        for (int left = -2; left < kWidth; ++left) {
            for (int right = left; right <= kWidth + 2; ++right) {
                Surface surface(kWidth, kHeight);
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        surface.Row(y)[x] = Before(x, y);
                    }
                }
                const RECT area{left, 1, right, 3};
                const RECT filled = FillArea(surface, area, clip, kFill);
                // Clipped is the reference for the returned rectangle; when it is empty, only
                // emptiness is compared, not coordinates.
                const RECT expected = Clipped(surface, area, clip);
                EXPECT_TRUE(IsEmptyArea(expected)
                                ? IsEmptyArea(filled)
                                : filled.left == expected.left && filled.right == expected.right &&
                                      filled.top == expected.top &&
                                      filled.bottom == expected.bottom);
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        // The expected set is worked out independently: inside both the area and
                        // the clip, and within the surface because x and y only range over it.
                        const bool set = Inside(area, x, y) && Inside(clip, x, y);
                        ASSERT_EQ(surface.Row(y)[x], set ? kFill : Before(x, y))
                            << "area " << left << "-" << right << " clip " << clip.left << "-"
                            << clip.right << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform::gdi
