/*
 * Converts between stored negative pixel heights and point sizes at `dpi`, rounding half up each
 * way.
 */
#include "FontSizes.h"

namespace nuv {

namespace {
constexpr int kPointsPerInch = 72;
}

int PointSizeOfHeight(int height, int dpi) {
    if (dpi <= 0) {
        return 0;
    }
    const int scaled = -height * kPointsPerInch;
    const int points = scaled / dpi;
    // At 96 dpi, -14 gives 1008 = 10 * 96 + 48; 48 reaches half, so the result is 11.
    return scaled % dpi >= dpi / 2 ? points + 1 : points;
}

int PixelHeightOfPoints(unsigned points, int dpi) {
    const long long scaled = static_cast<long long>(dpi) * points;
    const long long pixels = scaled / kPointsPerInch;
    return static_cast<int>(scaled % kPointsPerInch >= kPointsPerInch / 2 ? pixels + 1 : pixels);
}

}  // namespace nuv
