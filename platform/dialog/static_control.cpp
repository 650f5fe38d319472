// The STATIC class: a line or block of text, or an icon (SS_ICON).
#include <algorithm>

#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/window_class.h"
#include "dialog/standard_controls.h"
#include "platform/dialog_template.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

// The icon comes from STM_SETICON or STM_SETIMAGE and is only drawn here, never destroyed.
struct StaticState {
    HFONT font = nullptr;
    HICON icon = nullptr;
};

StaticState* State(HWND hwnd) {
    return controls::ControlState<StaticState>(hwnd);
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// Maps the static type to DrawText flags. SS_CENTER and SS_RIGHT wrap words with their alignment,
// SS_LEFTNOWORDWRAP stays on one left-aligned line, and every other type wraps left.
UINT TextFormat(DWORD style) {
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            return DT_CENTER | DT_WORDBREAK;
        case SS_RIGHT:
            return DT_RIGHT | DT_WORDBREAK;
        case SS_LEFTNOWORDWRAP:
            return DT_LEFT | DT_SINGLELINE;
        default:
            return DT_LEFT | DT_WORDBREAK;
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    StaticState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area is filled with the window colour before drawing.
    controls::FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    const DWORD style = Style(hwnd);
    if ((style & SS_TYPEMASK) == SS_ICON) {
        if (state != nullptr && state->icon != nullptr) {
            // Drawn at the top-left corner at the icon's own size.
            DrawIconEx(dc, 0, 0, state->icon, 0, 0, 0, nullptr, DI_NORMAL);
        }
    } else {
        HGDIOBJ oldFont = controls::SelectControlFont(dc, state != nullptr ? state->font : nullptr);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, controls::ControlTextColor(hwnd));
        const std::u16string text = controls::WindowText(hwnd);
        // DT_NOPREFIX draws an ampersand as itself rather than underlining the next character.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
                  TextFormat(style) | DT_NOPREFIX);
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto handled =
            controls::HandleControlBasics<StaticState>(hwnd, message, wParam, lParam, Paint)) {
        return *handled;
    }
    StaticState* state = State(hwnd);
    switch (message) {
        case STM_SETICON:
        case STM_SETIMAGE: {
            // STM_SETIMAGE accepts only IMAGE_ICON; any other type returns 0 and leaves the icon
            // as it was.
            if (state == nullptr || (message == STM_SETIMAGE && wParam != IMAGE_ICON)) {
                return 0;
            }
            HICON previous = state->icon;
            // STM_SETICON carries the icon in wParam and STM_SETIMAGE in lParam. The previous
            // handle goes back to the caller, who keeps charge of it.
            state->icon = reinterpret_cast<HICON>(message == STM_SETICON ? wParam : lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETICON:
            return state != nullptr ? reinterpret_cast<LRESULT>(state->icon) : 0;
        case WM_GETDLGCODE:
            // Reports itself as a static control to the dialog manager.
            return DLGC_STATIC;
        case WM_LBUTTONUP:
            // A click notifies the parent only when SS_NOTIFY is set.
            if (Style(hwnd) & SS_NOTIFY) {
                controls::NotifyParent(hwnd, STN_CLICKED);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterStaticClass() {
    return controls::RegisterShellClass(
        {kStaticClass, StaticProc, 0, controls::kControlExtraBytes});
}

}  // namespace platform::dialog
