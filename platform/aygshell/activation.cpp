// Activation and setting-change helpers, the shell's initialisation and the Back key.
#include "win32/aygshell.h"
#include "win32/user.h"

BOOL SHHandleWMActivate(HWND hwnd, WPARAM wParam, LPARAM, SHACTIVATEINFO* info, DWORD) {
    if (info == nullptr) {
        return FALSE;
    }
    const bool active = LOWORD(wParam) != WA_INACTIVE;
    info->fActive = active ? 1 : 0;
    if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && (focus == hwnd || IsChild(hwnd, focus))) {
            info->hwndLastFocus = focus;
        }
    } else if (info->hwndLastFocus != nullptr && IsWindow(info->hwndLastFocus) &&
               IsChild(hwnd, info->hwndLastFocus)) {
        SetFocus(info->hwndLastFocus);
    }
    return TRUE;
}

BOOL SHHandleWMSettingChange(HWND, WPARAM, LPARAM, SHACTIVATEINFO* info) {
    // Only the input panel's position changes a window here, and there is no input panel.
    return info != nullptr ? TRUE : FALSE;
}

BOOL SHInitExtraControls() {
    return TRUE;
}

void SHSendBackToFocusWindow(UINT message, WPARAM, LPARAM lParam) {
    HWND focus = GetFocus();
    if (message != WM_HOTKEY || focus == nullptr) {
        return;
    }
    if (LOWORD(static_cast<DWORD_PTR>(lParam)) & MOD_KEYUP) {
        PostMessageW(focus, WM_KEYUP, VK_BACK, static_cast<LPARAM>(0xC0000001u));
        return;
    }
    // TranslateMessage makes the WM_CHAR of Backspace from it, as for a typed key.
    PostMessageW(focus, WM_KEYDOWN, VK_BACK, 1);
}
