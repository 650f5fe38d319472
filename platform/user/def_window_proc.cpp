// The default handling of window messages.
#include <algorithm>

#include "gdi/rect_difference.h"
#include "user/painting.h"
#include "user/scroll_bar.h"
#include "win32/gdi.h"
#include "win32/user.h"

using namespace platform::user;

namespace {

// A class brush may be (HBRUSH)(COLOR_xxx + 1), the documented way to name a system colour.
HBRUSH ResolveBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 through COLOR_STATICTEXT + 1 are taken as colour indexes: (HBRUSH)(COLOR_WINDOW +
    // 1) becomes GetSysColorBrush(COLOR_WINDOW). Anything larger is used as a real brush.
    if (value > 0 && value <= static_cast<std::uintptr_t>(COLOR_STATICTEXT) + 1) {
        return GetSysColorBrush(static_cast<int>(value) - 1);
    }
    return brush;
}

// The children and the higher siblings paint their own areas and are painted after it:
// filling those too would only be drawn over.
LRESULT EraseBackground(HWND hwnd, HDC hdc) {
    HBRUSH brush = nullptr;
    std::vector<RECT> paintedAbove;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return 0;
        }
        brush = window->windowClass->background;
        // The brush and the covered areas are read under the desktop mutex; the filling below runs
        // after the lock is released.
        paintedAbove = ClientAreasPaintedAboveLocked(*window);
    }
    brush = ResolveBrush(brush);
    if (!brush) {
        return 0;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // The uncovered client area may fall into several rectangles. Returning 1 reports the
    // background as erased even when no part was left to fill.
    for (const RECT& part : platform::gdi::Difference(client, paintedAbove)) {
        FillRect(hdc, &part, brush);
    }
    return 1;
}

LRESULT SetText(HWND hwnd, LPCWSTR text) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return FALSE;
    }
    // A null text is stored as empty, and the screen is marked dirty so that the next compose sees
    // the change.
    window->text = text ? text : u"";
    MarkScreenDirtyLocked();
    return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM maxCount, LPWSTR buffer) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window || !buffer || maxCount == 0) {
        return 0;
    }
    // Copies at most maxCount - 1 characters and then terminates: for text "Hello" and maxCount 3,
    // the buffer gets "He" and 2 is returned.
    const std::size_t count = std::min<std::size_t>(window->text.size(), maxCount - 1);
    std::copy_n(window->text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT TextLength(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    return window ? static_cast<LRESULT>(window->text.size()) : 0;
}

LRESULT HitTest(HWND hwnd, POINT screen) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return HTNOWHERE;
    }
    const POINT origin = WindowOriginOnScreenLocked(window);
    // The point is made relative to the window's top-left corner. For a window whose origin is
    // 10,20, the screen point 15,25 becomes 5,5.
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    const RECT whole{0, 0, window->rect.right - window->rect.left,
                     window->rect.bottom - window->rect.top};
    if (!PtInRect(&whole, local)) {
        return HTNOWHERE;
    }
    const int border = BorderWidthLocked(window);
    RECT client = ClientRectLocked(window);
    // Shifting the client rectangle by the border width puts it in the same window-relative
    // coordinates as the point.
    OffsetRect(&client, border, border);
    if (PtInRect(&client, local)) {
        return HTCLIENT;
    }
    // Outside the client area, only a window with WS_VSCROLL is tested against its bar; any other
    // point inside the window counts as border.
    if (window->style & WS_VSCROLL) {
        const ScrollBarLayout layout = ScrollBarLayoutLocked(*window);
        if (PtInRect(&layout.bar, local)) {
            return HTVSCROLL;
        }
    }
    return HTBORDER;
}

// WM_MOVE and WM_SIZE follow a position change that moved or resized the client area.
void AnnouncePosition(HWND hwnd, const WINDOWPOS* pos) {
    if (!pos) {
        return;
    }
    SIZE size{};
    POINT origin{};
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return;
        }
        // Origin and size are read under the lock, and the messages are sent after it is released.
        size = window->clientSize;
        origin = window->clientOrigin;
    }
    if (!(pos->flags & SWP_NOCLIENTMOVE)) {
        // Each coordinate is cut to 16 bits to fit its half of lParam.
        SendMessageW(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    }
    if (!(pos->flags & SWP_NOCLIENTSIZE)) {
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
    }
}

LRESULT ControlColor(HDC hdc, int backgroundIndex) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(backgroundIndex));
    // The returned brush has the same system colour as the background just set on the DC.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(backgroundIndex));
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            // Returning TRUE lets window creation go on.
            return TRUE;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // An empty paint still validates the update region, so the window is not sent WM_PAINT
            // again.
            BeginPaint(hwnd, &paint);
            EndPaint(hwnd, &paint);
            return 0;
        }
        case WM_SETTEXT:
            return SetText(hwnd, reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT:
            return GetText(hwnd, wParam, reinterpret_cast<LPWSTR>(lParam));
        case WM_GETTEXTLENGTH:
            return TextLength(hwnd);
        case WM_NCHITTEST:
            return HitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case WM_WINDOWPOSCHANGED:
            AnnouncePosition(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            return ControlColor(reinterpret_cast<HDC>(wParam), COLOR_WINDOW);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return ControlColor(reinterpret_cast<HDC>(wParam), COLOR_STATIC);
        default:
            // Any message not handled above returns 0 and has no effect.
            return 0;
    }
}
