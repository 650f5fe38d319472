// Rectangle helpers. Rectangles are half-open: right and bottom lie outside.
#include "gdi/rect_math.h"
#include "win32/user.h"

using platform::gdi::IsEmptyArea;

// Stores the four values as given, without ordering them, so a caller can build an inverted
// rectangle; only a null pointer makes it fail.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT dest, const RECT* source) {
    if (!dest || !source) {
        return FALSE;
    }
    *dest = *source;
    return TRUE;
}

// Grows every side outward by dx and dy, and negative values shrink it: {10,10,20,20} with dx 2
// and dy -3 becomes {8,13,22,17}.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) {
        return FALSE;
    }
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
    // A null pointer counts as empty, just like a rectangle with no area.
    return !rect || IsEmptyArea(*rect) ? TRUE : FALSE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && platform::gdi::SameRect(*a, *b) ? TRUE : FALSE;
}

// The right and bottom edges are outside: (20,5) is not in {10,0,20,10}, while (10,0) is.
BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    *dest = platform::gdi::Intersection(*a, *b);
    // Returns FALSE when the rectangles do not overlap, after storing the intersection in `dest`
    // anyway.
    return IsEmptyArea(*dest) ? FALSE : TRUE;
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    const RECT united = platform::gdi::Union(*a, *b);
    *dest = IsEmptyArea(united) ? RECT{} : united;
    return IsEmptyArea(*dest) ? FALSE : TRUE;
}

// `a` without `b` when that is a rectangle (b covers a whole side of a); otherwise `a`.
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) {
        return FALSE;
    }
    RECT result = *a;
    RECT overlap{};
    // Shrinks `a` only when the overlap spans a whole width or height of `a` and reaches one of
    // its edges. For a={0,0,10,10} and b={0,0,10,4}, the result is {0,4,10,10}; for b={2,2,8,8},
    // `a` stays whole.
    if (IntersectRect(&overlap, a, b)) {
        const bool fullWidth = overlap.left == a->left && overlap.right == a->right;
        const bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
        if (fullWidth && fullHeight) {
            result = RECT{};
        } else if (fullWidth && overlap.top == a->top) {
            result.top = overlap.bottom;
        } else if (fullWidth && overlap.bottom == a->bottom) {
            result.bottom = overlap.top;
        } else if (fullHeight && overlap.left == a->left) {
            result.left = overlap.right;
        } else if (fullHeight && overlap.right == a->right) {
            result.right = overlap.left;
        }
    }
    *dest = result;
    return IsEmptyArea(result) ? FALSE : TRUE;
}
