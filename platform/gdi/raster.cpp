#include "gdi/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {
namespace {

// Four pixels a store where the processor has the stores for it: a plain loop fills one.
void FillRow(std::uint32_t* row, std::size_t width, std::uint32_t pixel) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; width >= 4; width -= 4, row += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
    }
#endif
    std::fill_n(row, width, pixel);
}

}  // namespace

RECT FillArea(Surface& surface, const RECT& area, const RECT& clip, std::uint32_t pixel) {
    const RECT filled = Clipped(surface, area, clip);
    if (IsEmptyArea(filled)) {
        return filled;
    }
    // One row filled, the others copied from it: the C library's copy moves many pixels at
    // a time.
    std::uint32_t* first = surface.Row(filled.top) + filled.left;
    const auto width = static_cast<std::size_t>(filled.right - filled.left);
    FillRow(first, width, pixel);
    for (LONG y = filled.top + 1; y < filled.bottom; ++y) {
        std::memcpy(surface.Row(y) + filled.left, first, width * sizeof(std::uint32_t));
    }
    return filled;
}

}  // namespace platform::gdi
