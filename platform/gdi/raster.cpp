#include "gdi/raster.h"

#include <algorithm>

namespace platform::gdi {

RECT FillArea(Surface& surface, const RECT& area, const RECT& clip, std::uint32_t pixel) {
    const RECT filled = Clipped(surface, area, clip);
    for (LONG y = filled.top; y < filled.bottom; ++y) {
        std::fill(surface.Row(y) + filled.left, surface.Row(y) + filled.right, pixel);
    }
    return filled;
}

}  // namespace platform::gdi
