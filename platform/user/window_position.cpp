// Showing, hiding, moving, sizing and stacking windows.
#include <algorithm>

#include "gdi/rect_math.h"
#include "user/focus.h"
#include "user/painting.h"
#include "user/zorder.h"
#include "win32/user.h"

using namespace platform::user;
namespace gdi = platform::gdi;

namespace {

// True for every show command except the three no-activate variants; ShowWindow consults it only
// for top-level windows.
bool IsActivatingShow(int command) {
    return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
}

// Moves the window within its sibling list. A sibling handle places it just below that sibling;
// HWND_BOTTOM sends it to the bottom; anything else puts it on top.
void ApplyZOrderLocked(Window& window, HWND insertAfter) {
    Desktop& desktop = TheDesktop();
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (!window.parent) {
            window.exStyle = insertAfter == HWND_TOPMOST ? (window.exStyle | WS_EX_TOPMOST)
                                                         : (window.exStyle & ~WS_EX_TOPMOST);
        }
        // Once the topmost bit is updated, the move itself is the same as for HWND_TOP. A child's
        // exStyle is left untouched.
        insertAfter = HWND_TOP;
    }
    if (window.parent) {
        Window* above = FindWindowLocked(insertAfter);
        // An anchor that is the window itself, or that has a different parent, is refused; the
        // window then goes to the top, or to the bottom for HWND_BOTTOM.
        if (above && above->parent == window.parent && above != &window) {
            PlaceBelowLocked(window, *above);
        } else {
            // The flag is false only for HWND_BOTTOM, so null and HWND_TOP both count as a request
            // for the top.
            PlaceChildLocked(window, insertAfter != HWND_BOTTOM);
        }
        return;
    }
    if (insertAfter == HWND_BOTTOM) {
        PlaceAtBottomLocked(window);
        return;
    }
    Window* above = FindWindowLocked(insertAfter);
    // The anchor must be a different top-level window that is actually listed in desktop.topLevel;
    // otherwise, as with null or HWND_TOP, the window goes on top.
    if (above && !above->parent && above != &window &&
        std::find(desktop.topLevel.begin(), desktop.topLevel.end(), above) !=
            desktop.topLevel.end()) {
        PlaceBelowLocked(window, *above);
    } else {
        PlaceOnTopLocked(window);
    }
}

// Depth first: the window itself, then each child's whole subtree.
void InvalidateSubtreeLocked(Window& window) {
    InvalidateWholeLocked(window);
    for (Window* child : window.children) {
        InvalidateSubtreeLocked(*child);
    }
}

// Applies an accepted WINDOWPOS and works out what must be painted again. Returns the
// final flags for WM_WINDOWPOSCHANGED.
UINT ApplyPositionLocked(Window& window, const WINDOWPOS& pos) {
    UINT flags = pos.flags;
    Window* top = TopLevelOf(&window);
    // Visibility and the old covered area are taken before anything changes, so the parent can
    // later repaint where the window used to be. The area is damaged again at the end, covering
    // both the old and the new place.
    const bool wasVisible = IsVisibleLocked(&window);
    const RECT oldArea = VisibleWindowOnSurfaceLocked(&window);
    DamageWindowAreaLocked(window);
    const RECT oldRect = window.rect;
    if (!(flags & SWP_NOMOVE)) {
        // Shifts by the distance to the requested corner and keeps the size. For example,
        // (10,10,110,60) moved to x=30, y=5 becomes (30,5,130,55).
        window.rect = gdi::Moved(window.rect, pos.x - window.rect.left, pos.y - window.rect.top);
    }
    if (!(flags & SWP_NOSIZE)) {
        // Negative sizes are clamped, so a cx of -5 gives zero width and right never ends up left
        // of left.
        window.rect.right = window.rect.left + std::max(pos.cx, 0);
        window.rect.bottom = window.rect.top + std::max(pos.cy, 0);
    }
    if (!(flags & SWP_NOZORDER)) {
        ApplyZOrderLocked(window, pos.hwndInsertAfter);
    }
    if (flags & SWP_SHOWWINDOW) {
        window.style |= WS_VISIBLE;
    }
    if (flags & SWP_HIDEWINDOW) {
        window.style &= ~WS_VISIBLE;
    }
    // The client origin is the frame corner plus the border, in parent client coordinates.
    const RECT client = ClientRectLocked(&window);
    const SIZE clientSize{client.right, client.bottom};
    const int border = BorderWidthLocked(&window);
    const POINT clientOrigin{window.rect.left + border, window.rect.top + border};
    // Compared with the values last stored. Moving a bordered window 5 pixels right without
    // resizing sets SWP_NOCLIENTSIZE but not SWP_NOCLIENTMOVE.
    if (clientSize.cx == window.clientSize.cx && clientSize.cy == window.clientSize.cy) {
        flags |= SWP_NOCLIENTSIZE;
    }
    if (clientOrigin.x == window.clientOrigin.x && clientOrigin.y == window.clientOrigin.y) {
        flags |= SWP_NOCLIENTMOVE;
    }
    window.clientSize = clientSize;
    window.clientOrigin = clientOrigin;

    // Any applied z-order request counts as a geometry change, even if the window ends up where it
    // was.
    const bool geometryChanged =
        !EqualRect(&oldRect, &window.rect) || (flags & SWP_FRAMECHANGED) || !(flags & SWP_NOZORDER);
    if (!window.parent) {
        // A top-level window's surface is resized to at least 1x1, then its whole tree is redrawn.
        // A pure move of a top-level window does neither.
        if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
            window.surface->Resize(std::max<LONG>(window.rect.right - window.rect.left, 1),
                                   std::max<LONG>(window.rect.bottom - window.rect.top, 1));
            InvalidateSubtreeLocked(window);
        }
    } else {
        // The old visible area is repainted on the top-level window whenever a visible child
        // moves, restacks or hides.
        if (wasVisible && (geometryChanged || (flags & SWP_HIDEWINDOW))) {
            InvalidateSurfaceAreaLocked(*top, oldArea, &window);
        }
        if (IsVisibleLocked(&window) && (geometryChanged || (flags & SWP_SHOWWINDOW))) {
            InvalidateSubtreeLocked(window);
        }
    }
    DamageWindowAreaLocked(window);
    return flags;
}

}  // namespace

// Works in two locked phases with WM_WINDOWPOSCHANGING sent unlocked in between. The window is
// looked up again afterwards, since the handler may destroy it; if it is gone, the call returns
// FALSE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        const RECT& r = window->rect;
        // A skipped move carries the current corner in pos, so the handler sees real coordinates.
        // Asking for (10,20) on a window already at (10,20) adds SWP_NOMOVE.
        if (flags & SWP_NOMOVE || (x == r.left && y == r.top)) {
            pos.flags |= SWP_NOMOVE;
            pos.x = r.left;
            pos.y = r.top;
        }
        if (flags & SWP_NOSIZE || (width == r.right - r.left && height == r.bottom - r.top)) {
            pos.flags |= SWP_NOSIZE;
            pos.cx = r.right - r.left;
            pos.cy = r.bottom - r.top;
        }
        // Only the window's own WS_VISIBLE is checked. A final SWP_HIDEWINDOW therefore means the
        // window really went from shown to hidden, which drives the focus handling after the
        // change.
        const bool visible = (window->style & WS_VISIBLE) != 0;
        if (visible) {
            pos.flags &= ~SWP_SHOWWINDOW;
        } else {
            pos.flags &= ~SWP_HIDEWINDOW;
        }
        // The front of topLevel is the topmost window, so HWND_TOP on it would change nothing.
        if (!window->parent && window == TheDesktop().topLevel.front()) {
            if (insertAfter == HWND_TOP) {
                pos.flags |= SWP_NOZORDER;
            }
        }
    }
    // The handler may edit pos through the pointer, and those edits are what gets applied.
    if (!(pos.flags & SWP_NOSENDCHANGING)) {
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    }
    bool activate = false;
    bool hidden = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        // The handle is restored, so the handler cannot redirect the change to another window.
        pos.hwnd = hwnd;
        pos.flags = ApplyPositionLocked(*window, pos);
        // Decided from the final flags, and only for enabled, visible top-level windows without
        // WS_EX_NOACTIVATE.
        activate = !window->parent && !(pos.flags & SWP_NOACTIVATE) && IsVisibleLocked(window) &&
                   !(window->exStyle & WS_EX_NOACTIVATE) && !(window->style & WS_DISABLED);
        hidden = (pos.flags & SWP_HIDEWINDOW) != 0;
    }
    // Sent unlocked with the flags ApplyPositionLocked returned. After it come the hide
    // follow-ups, and activation comes last.
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (hidden) {
        LoseFocusAndCaptureWithin(hwnd);
        ActivateNextIfActive(hwnd);
    }
    if (activate) {
        ActivateWindow(hwnd, WA_ACTIVE);
    }
    return TRUE;
}

// Never restacks or activates. A FALSE repaint only adds SWP_NOREDRAW.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// A window already at the front of topLevel gets SWP_NOZORDER from SetWindowPos. Activation can
// still follow, since SWP_NOACTIVATE is not passed.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns TRUE only if the window was visible before the call. WM_SHOWWINDOW goes out before
// SetWindowPos changes the style.
BOOL ShowWindow(HWND hwnd, int command) {
    bool wasVisible = false;
    bool isTopLevel = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        wasVisible = (window->style & WS_VISIBLE) != 0;
        isTopLevel = window->parent == nullptr;
    }
    // SW_MINIMIZE just hides; every command other than these two shows.
    const bool hide = command == SW_HIDE || command == SW_MINIMIZE;
    if (hide) {
        if (wasVisible) {
            SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return wasVisible ? TRUE : FALSE;
    }
    const bool activating = isTopLevel && IsActivatingShow(command);
    if (wasVisible) {
        // An already visible window gets no WM_SHOWWINDOW. At most it is activated, and only when
        // it is not already active.
        if (activating && GetActiveWindow() != hwnd) {
            ActivateWindow(hwnd, WA_ACTIVE);
        }
        return TRUE;
    }
    SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                     (activating ? 0 : SWP_NOACTIVATE));
    // The window was hidden before this call, so the result is FALSE even though it is now shown.
    return FALSE;
}
