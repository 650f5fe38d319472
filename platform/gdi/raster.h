// Pixel-level work shared by the drawing calls. Areas are surface coordinates and are
// clipped by the caller's `clip` and the surface bounds here.
#pragma once

#include <cstdint>

#include "gdi/rect_math.h"
#include "platform/surface.h"

namespace platform::gdi {

constexpr std::uint32_t PixelOf(COLORREF color) {
    return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

constexpr COLORREF ColorOf(std::uint32_t pixel) {
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

// `over` laid on `under` with opacity `alpha` (0..255).
constexpr std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFF;
        const unsigned o = (over >> shift) & 0xFF;
        const unsigned mixed = (o * alpha + u * (255 - alpha) + 127) / 255;
        result |= mixed << shift;
    }
    return result;
}

inline RECT Clipped(const Surface& surface, const RECT& area, const RECT& clip) {
    return Intersection(Intersection(area, clip), RECT{0, 0, surface.Width(), surface.Height()});
}

// Fills `area` and returns what was filled.
RECT FillArea(Surface& surface, const RECT& area, const RECT& clip, std::uint32_t pixel);

// Calls op(destinationPixel&, sourcePixel) for every pixel of `to` inside `clip`, sampling
// `from` of `source` by nearest neighbour (so `to` and `from` may differ in size).
template <class Op>
void MapPixels(Surface& target, const RECT& to, const RECT& clip, const Surface& source,
               const RECT& from, Op op) {
    const RECT area = Clipped(target, to, clip);
    const long long toWidth = to.right - to.left;
    const long long toHeight = to.bottom - to.top;
    const long long fromWidth = from.right - from.left;
    const long long fromHeight = from.bottom - from.top;
    if (IsEmptyArea(area) || fromWidth <= 0 || fromHeight <= 0) {
        return;
    }
    for (LONG y = area.top; y < area.bottom; ++y) {
        const long long sy = from.top + (y - to.top) * fromHeight / toHeight;
        if (sy < 0 || sy >= source.Height()) {
            continue;
        }
        const std::uint32_t* sourceRow = source.Row(static_cast<int>(sy));
        std::uint32_t* row = target.Row(y);
        for (LONG x = area.left; x < area.right; ++x) {
            const long long sx = from.left + (x - to.left) * fromWidth / toWidth;
            if (sx >= 0 && sx < source.Width()) {
                op(row[x], sourceRow[sx]);
            }
        }
    }
}

}  // namespace platform::gdi
