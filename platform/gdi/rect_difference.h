// An area minus a few rectangles, as a short list of rectangles: what a window may fill
// around the children that paint their own part of it.
#pragma once

#include <vector>

#include "win32/types.h"

namespace platform::gdi {

// Disjoint rectangles covering exactly the part of `area` that no rectangle of `holes`
// covers; none when nothing is left.
std::vector<RECT> Difference(const RECT& area, const std::vector<RECT>& holes);

}  // namespace platform::gdi
