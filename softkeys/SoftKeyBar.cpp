/*
 * Builds shell soft-key menu bars from menu-bar records in the program's resources, and relabels
 * their buttons and popup items by sending toolbar and menu messages. CreateBackSoftKeyBar chains
 * the steps: it creates the bar, labels its Back button with a localised string, then takes over
 * the hardware Back key. PopupOfSoftKey hands callers the menu whose items SetMenuItemText
 * relabels.
 */
#include "SoftKeyBar.h"

#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

HWND CreateSoftKeyBar(HWND parent, UINT record) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = parent;
    info.nToolBarId = record;
    // A null module name yields the running executable, so `record` is looked up in the program's
    // own resources.
    info.hInstRes = GetModuleHandleW(nullptr);
    if (!SHCreateMenuBar(&info)) {
        return nullptr;
    }
    return info.hwndMB;
}

bool SetSoftKeyText(HWND menuBar, UINT command, const CString& text) {
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    return SendMessageW(menuBar, TB_SETBUTTONINFO, command, reinterpret_cast<LPARAM>(&info)) != 0;
}

bool SetMenuItemText(HMENU menu, UINT command, const CString& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    info.dwTypeData = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    // FALSE makes `command` an item identifier, not a position.
    return SetMenuItemInfoW(menu, command, FALSE, &info) != FALSE;
}

HMENU PopupOfSoftKey(HWND menuBar, UINT command, int fallbackPosition) {
    if (menuBar == nullptr) {
        return nullptr;
    }
    if (auto popup =
            reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, command))) {
        return popup;
    }
    return GetSubMenu(reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETMENU, 0, 0)),
                      fallbackPosition);
}

void KeepBackKey(HWND menuBar) {
    // The low word masks the flags to change and the high word gives their values, so default Back
    // handling is switched off and notification switched on.
    SendMessageW(menuBar, SHCMBM_OVERRIDEKEY, VK_ESCAPE,
                 MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
}

HWND CreateBackSoftKeyBar(HWND dialog) {
    HWND menuBar = CreateSoftKeyBar(dialog, kBackMenuBar);
    if (menuBar == nullptr) {
        return nullptr;
    }
    SetSoftKeyText(menuBar, kBackCommand, CLocalizationManager::GetString(kBackText));
    KeepBackKey(menuBar);
    return menuBar;
}

}  // namespace nuv
