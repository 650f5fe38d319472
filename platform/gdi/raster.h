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

// `over` laid on `under` with opacity `alpha` (0..255): each channel is
// (o * alpha + u * (255 - alpha) + 127) / 255. Red and blue are worked out side by side in
// one word, green in another: each channel's sum fits in 16 bits, and for such a sum s,
// with t = s + 128, (t + (t >> 8)) >> 8 is that quotient exactly.
constexpr std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    constexpr std::uint32_t kLanes = 0x00FF00FFu;
    const auto divideBy255 = [](std::uint32_t sums) {
        sums += 0x00800080u;
        return ((sums + ((sums >> 8) & kLanes)) >> 8) & kLanes;
    };
    const unsigned rest = 255 - alpha;
    const std::uint32_t redBlue = divideBy255((over & kLanes) * alpha + (under & kLanes) * rest);
    const std::uint32_t green =
        divideBy255(((over >> 8) & 0xFFu) * alpha + ((under >> 8) & 0xFFu) * rest);
    return redBlue | (green << 8);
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
