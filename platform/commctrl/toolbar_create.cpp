// Common controls initialisation and CreateToolbarEx.
#include <algorithm>
#include "commctrl/toolbar_class.h"
#include "win32/commctrl.h"
#include "win32/kernel.h"
#include "win32/user.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        // A null init or the wrong dwSize fails with ERROR_INVALID_PARAMETER and registers
        // nothing.
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return platform::commctrl::RegisterToolbarClass() ? TRUE : FALSE;
}

void InitCommonControls() {
    // Registers the class and ignores the result, since this call returns nothing.
    platform::commctrl::RegisterToolbarClass();
}

HWND CreateToolbarEx(HWND parent, DWORD style, UINT id, int, HINSTANCE, UINT_PTR,
                     LPCTBBUTTON buttons, int buttonCount, int buttonWidth, int buttonHeight,
                     int bitmapWidth, int bitmapHeight, UINT buttonStructSize) {
    if (!platform::commctrl::RegisterToolbarClass()) {
        return nullptr;
    }
    HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"", style, 0, 0, 0, 0, parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (toolbar == nullptr) {
        return nullptr;
    }
    // The struct size is sent before any buttons are added, because Insert rejects records whose
    // size it does not recognise.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, buttonStructSize, 0);
    // When either bitmap dimension is not positive, the bitmap size is not sent and the toolbar
    // keeps its own.
    if (bitmapWidth > 0 && bitmapHeight > 0) {
        SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(bitmapWidth, bitmapHeight));
    }
    // Buttons are at least the bitmap plus a frame, as the toolbar draws them.
    const int width = std::max(buttonWidth, bitmapWidth + 7);
    // For example, a 16x16 bitmap with a requested button size of 0x0 gives 23x22.
    const int height = std::max(buttonHeight, bitmapHeight + 6);
    SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    if (buttonCount > 0 && buttons != nullptr) {
        SendMessageW(toolbar, TB_ADDBUTTONSW, static_cast<WPARAM>(buttonCount),
                     reinterpret_cast<LPARAM>(buttons));
    }
    // Sizing runs last so the height comes from the button size just set.
    SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    return toolbar;
}
