// The font page's conversions between the point sizes it lists and the pixel heights the
// font settings store, on a screen of `dpi` dots per inch. Each rounds half up, so a
// height chosen on the page reads back as the same size.
#pragma once

#include <array>

namespace nuv {

// The sizes the font page offers, in points, in the order listed.
inline constexpr std::array<int, 11> kFontPageSizes = {8, 9, 10, 11, 12, 14, 16, 20, 24, 28, 32};

// Points of a stored height (negative = character height in pixels).
int PointSizeOfHeight(int height, int dpi);
// Character height in pixels of `points`; the setting stores it negated.
int PixelHeightOfPoints(unsigned points, int dpi);

}  // namespace nuv
