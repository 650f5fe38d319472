// Rectangles, coordinate conversions and finding the window under a point.
#include "gdi/rect_math.h"
#include "user/system_parameters.h"
#include "user/window_state.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Keeps the window's size and moves its stored rectangle so its corner sits at the window's screen
// origin.
RECT ScreenWindowRectLocked(const Window* window) {
    const POINT origin = WindowOriginOnScreenLocked(window);
    return gdi::Moved(window->rect, origin.x - window->rect.left, origin.y - window->rect.top);
}

// The deepest visible child of `window` under `screen`, skipping disabled children, whose
// taps belong to their parent.
Window* DeepestChildAtLocked(Window* window, POINT screen) {
    // Children are checked front to back, so the frontmost one that holds the point wins. The
    // search then descends into that child until no child of it matches.
    for (Window* child : window->children) {
        if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED)) {
            continue;
        }
        const RECT area = ScreenWindowRectLocked(child);
        if (PtInRect(&area, screen)) {
            return DeepestChildAtLocked(child, screen);
        }
    }
    return window;
}

}  // namespace

Window* WindowAtLocked(POINT screen) {
    // Returns the first visible window in topLevel order whose screen rectangle holds the point;
    // hidden windows are skipped.
    for (Window* top : TheDesktop().topLevel) {
        if (!(top->style & WS_VISIBLE)) {
            continue;
        }
        const RECT area = ScreenWindowRectLocked(top);
        if (PtInRect(&area, screen)) {
            return DeepestChildAtLocked(top, screen);
        }
    }
    return nullptr;
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// Answers a rectangle query: the screen for the desktop window, else `of` the window.
BOOL QueryRect(HWND hwnd, LPRECT rect, RECT (*of)(const Window*)) {
    if (!rect) {
        return FALSE;
    }
    // The desktop window is answered as the whole screen, before the lock is taken and without any
    // window lookup.
    if (hwnd == GetDesktopWindow()) {
        *rect = ScreenRect();
        return TRUE;
    }
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return FALSE;
    }
    *rect = of(window);
    return TRUE;
}

}  // namespace

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    return QueryRect(hwnd, rect, ClientRectLocked);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    return QueryRect(hwnd, rect, ScreenWindowRectLocked);
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    std::lock_guard lock(TheDesktop().mutex);
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    // A null handle or the desktop window stands for screen coordinates, with origin 0,0.
    if (from && from != GetDesktopWindow()) {
        Window* window = FindWindowLocked(from);
        if (!window) {
            return 0;
        }
        fromOrigin = ClientOriginOnScreenLocked(window);
    }
    if (to && to != GetDesktopWindow()) {
        Window* window = FindWindowLocked(to);
        if (!window) {
            return 0;
        }
        toOrigin = ClientOriginOnScreenLocked(window);
    }
    // Both origins are client origins on screen. From the framed test child, (11,47), to its
    // top-level window, (0,26), the offset is (11,21).
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Packs dx in the low word and dy in the high word, each cut to 16 bits. With null `points`,
    // only this offset is computed.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    // MapWindowPoints would return 0 silently for an unknown handle, so the handle is checked here
    // and FALSE returned.
    if (!point || !IsWindow(hwnd)) {
        return FALSE;
    }
    MapWindowPoints(hwnd, nullptr, point, 1);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
    if (!point || !IsWindow(hwnd)) {
        return FALSE;
    }
    MapWindowPoints(nullptr, hwnd, point, 1);
    return TRUE;
}

HWND WindowFromPoint(POINT screen) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = WindowAtLocked(screen);
    return window ? window->handle : nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(parent);
    if (!window) {
        return nullptr;
    }
    // The point is in the parent's client coordinates. Outside the client area the result is null,
    // not the parent.
    const RECT area = ClientRectLocked(window);
    if (!PtInRect(&area, client)) {
        return nullptr;
    }
    // Unlike WindowAtLocked, this compares the children's stored rectangles directly and does not
    // skip hidden or disabled children. The parent is returned when no child matches.
    for (Window* child : window->children) {
        if (PtInRect(&child->rect, client)) {
            return child->handle;
        }
    }
    return parent;
}
