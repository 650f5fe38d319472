/*
 * Draws and drives a small OK button: a top-most popup owned by the dialog, placed at the screen's
 * right edge with the navigation bar's height, which posts WM_COMMAND IDOK to the dialog on
 * release. ShowDoneButton sets or clears WS_EX_CAPTIONOKBTN on the dialog, creates the button on
 * its first show, and hides it rather than destroying it. DoneButtonOf finds the button again
 * among top-level windows by class name and owner.
 */
#include "done_button.h"

#include <algorithm>
#include <string_view>

#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "shell/navigation_bar.h"
#include "win32/aygshell.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::aygshell {

namespace {

constexpr COLORREF kButtonColor = RGB(0x2E, 0x5C, 0x9A);
constexpr COLORREF kTextColor = RGB(0xFF, 0xFF, 0xFF);

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    controls::FillSolid(dc, client, kButtonColor);
    // The frame is at least one pixel wide even where scaling rounds down to zero.
    controls::DrawFrame(dc, client, kTextColor, std::max(1, controls::ScaleToScreen(1)));
    // The font is created and deleted on every paint, after being deselected from the device
    // context.
    HFONT font = controls::CreateShellFont(9, true);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kTextColor);
    DrawTextW(dc, u"ok", 2, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK DoneButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        // Acts on release rather than press, and does nothing while the dialog is disabled.
        // Posting lets the button's procedure return before the dialog handles IDOK.
        case WM_LBUTTONUP: {
            HWND dialog = GetParent(hwnd);
            if (IsWindowEnabled(dialog)) {
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
            }
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

bool RegisterDoneButtonClass() {
    return controls::RegisterShellClass({kDoneButtonClass, DoneButtonProc});
}

struct FindData {
    HWND dialog;
    HWND found;
};

// For a popup window GetParent returns its owner, which matches a button created with the dialog
// as owner. Returning FALSE stops EnumWindows at the first match.
BOOL CALLBACK MatchButton(HWND hwnd, LPARAM param) {
    auto* data = reinterpret_cast<FindData*>(param);
    WCHAR name[32] = {};
    GetClassNameW(hwnd, name, 32);
    if (std::u16string_view(name) == kDoneButtonClass && GetParent(hwnd) == data->dialog) {
        data->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND DoneButtonOf(HWND dialog) {
    FindData data{dialog, nullptr};
    EnumWindows(MatchButton, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

bool ShowDoneButton(HWND dialog, bool show) {
    HWND button = DoneButtonOf(dialog);
    // The style bit changes even if creating the button then fails.
    const LONG_PTR exStyle = GetWindowLongW(dialog, GWL_EXSTYLE);
    SetWindowLongW(dialog, GWL_EXSTYLE,
                   show ? (exStyle | static_cast<LONG_PTR>(WS_EX_CAPTIONOKBTN))
                        : (exStyle & ~static_cast<LONG_PTR>(WS_EX_CAPTIONOKBTN)));
    if (!show) {
        if (button != nullptr) {
            ShowWindow(button, SW_HIDE);
        }
        return true;
    }
    if (button == nullptr) {
        if (!RegisterDoneButtonClass()) {
            return false;
        }
        const int height = shell::NavigationBarHeight();
        const int width = controls::ScaleToScreen(30);
        // Placed at the top right, 30 scaled pixels wide. WS_EX_NOACTIVATE and SW_SHOWNA keep
        // activation and focus in the dialog.
        button = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kDoneButtonClass, u"ok",
                                 WS_POPUP, GetSystemMetrics(SM_CXSCREEN) - width, 0, width, height,
                                 dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (button == nullptr) {
            return false;
        }
    }
    ShowWindow(button, SW_SHOWNA);
    return true;
}

}  // namespace platform::aygshell
