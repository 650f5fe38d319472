// Rectangle arithmetic used by every drawing path (RECTs are half-open: right and bottom
// are outside).
#pragma once

#include <algorithm>

#include "win32/types.h"

namespace platform::gdi {

inline bool IsEmptyArea(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether every point of `inner` lies in `outer`.
inline bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline RECT Intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsEmptyArea(r)) {
        return RECT{0, 0, 0, 0};
    }
    return r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline RECT Union(const RECT& a, const RECT& b) {
    if (IsEmptyArea(a)) {
        return b;
    }
    if (IsEmptyArea(b)) {
        return a;
    }
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT Moved(RECT r, LONG dx, LONG dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

inline RECT Normalized(RECT r) {
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.top > r.bottom) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

inline bool CentreInside(const RECT& r, const RECT& area) {
    // Doubled coordinates keep the centre exact for odd sizes.
    const long long cx = static_cast<long long>(r.left) + r.right;
    const long long cy = static_cast<long long>(r.top) + r.bottom;
    return cx >= 2LL * area.left && cx < 2LL * area.right && cy >= 2LL * area.top &&
           cy < 2LL * area.bottom;
}

// True when `area` covers at least half of `r`: a thin fill such as a caret leaves the
// string under it readable, a fill over most of it does not.
inline bool MostlyCovered(const RECT& r, const RECT& area) {
    if (IsEmptyArea(r)) {
        return CentreInside(r, area);
    }
    const RECT covered = Intersection(r, area);
    const long long coveredArea =
        static_cast<long long>(covered.right - covered.left) * (covered.bottom - covered.top);
    const long long wholeArea = static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    return 2 * coveredArea >= wholeArea;
}

}  // namespace platform::gdi
