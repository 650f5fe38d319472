// Text records follow the pixels they were drawn on when those pixels are copied.
#pragma once

#include "platform/surface.h"

namespace platform::gdi {

// Moves the records of `source` whose centre lies in `from` to the matching place in `to`
// (scaled when the sizes differ), cut to `area`. With `replace`, the records already in
// `area` of `target` go first, as the copy covers them.
void CarryTexts(Surface& target, const Surface& source, const RECT& from, const RECT& to,
                const RECT& area, bool replace);

}  // namespace platform::gdi
