#include "gdi/raster.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

RECT FillArea(Surface& surface, const RECT& area, const RECT& clip, std::uint32_t pixel) {
    const RECT filled = Clipped(surface, area, clip);
    if (IsEmptyArea(filled)) {
        return filled;
    }
    // One row pixel by pixel, the others copied from it: the C library's copy moves many
    // pixels at a time, a plain fill loop one.
    std::uint32_t* first = surface.Row(filled.top) + filled.left;
    const auto width = static_cast<std::size_t>(filled.right - filled.left);
    std::fill_n(first, width, pixel);
    for (LONG y = filled.top + 1; y < filled.bottom; ++y) {
        std::memcpy(surface.Row(y) + filled.left, first, width * sizeof(std::uint32_t));
    }
    return filled;
}

}  // namespace platform::gdi
