/*
 * Shared helpers for the platform's controls: reading window text, selecting a font, colouring
 * text, and notifying the parent through WM_COMMAND. The common message handlers keep the font in
 * the caller's variable and repaint after text, enable or font changes. A self-painting window's
 * WM_PAINT goes to its paint callback. Each control's state pointer lives in window extra slot 0,
 * which ControlData and SetControlData read and write.
 */
#include "control_basics.h"

#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::controls {

std::u16string WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    // Allocates one extra character for the terminator. A zero or negative length still gives a
    // one-character buffer.
    std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    // Trims to the characters actually copied, dropping the terminator; a failed read gives empty
    // text.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

HGDIOBJ SelectControlFont(HDC dc, HFONT font) {
    return SelectObject(dc,
                        font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

COLORREF ControlTextColor(HWND hwnd) {
    return GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
}

void NotifyParent(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                 reinterpret_cast<LPARAM>(control));
}

std::optional<LRESULT> HandleCommonMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam is the redraw flag; the font is stored either way.
            if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0) {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font);
        case WM_SETTEXT:
        case WM_ENABLE: {
            // Default processing stores the text or enable state first, and then the control
            // repaints to show it.
            const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return result;
        }
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> HandleSelfPaint(HWND hwnd, UINT message, void (*paint)(HWND)) {
    switch (message) {
        case WM_PAINT:
            paint(hwnd);
            return 0;
        // Reports the background as erased without drawing, because the paint callback covers
        // everything.
        case WM_ERASEBKGND:
            return 1;
        default:
            return std::nullopt;
    }
}

void* ControlData(HWND hwnd) {
    // Slot 0 is the first extra byte of the window, sized by kControlExtraBytes at registration.
    return reinterpret_cast<void*>(GetWindowLongW(hwnd, 0));
}

void SetControlData(HWND hwnd, void* data) {
    SetWindowLongW(hwnd, 0, reinterpret_cast<LONG_PTR>(data));
}

}  // namespace platform::controls
