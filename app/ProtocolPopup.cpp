/*
 * Builds platform popup menus from protocol menu descriptions and keeps each item's callback in
 * the item's own data word, so a command id read back from a menu leads straight to its callback
 * through MenuItemData and MenuItemCallback.
 */
#include "ProtocolPopup.h"

#include "win32/windows.h"

namespace nuv {

bool AppendItemWithData(HMENU menu, UINT command, const CString& caption, ULONG_PTR data) {
    if (!AppendMenuW(menu, MF_STRING, command, caption)) {
        return false;
    }
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = data;
    // The item just appended is the last one: a search by command would read the whole menu
    // for each item of a long one.
    const int last = GetMenuItemCount(menu) - 1;
    // TRUE makes the index a position, not a command id.
    return last >= 0 && SetMenuItemInfoW(menu, static_cast<UINT>(last), TRUE, &info) != FALSE;
}

ULONG_PTR MenuItemData(HMENU menu, UINT command) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    // FALSE looks the item up by command id; a null menu or an absent command gives 0, which
    // MenuItemCallback turns into a null callback.
    if (menu == nullptr || !GetMenuItemInfoW(menu, command, FALSE, &info)) {
        return 0;
    }
    return info.dwItemData;
}

bool AppendCallbackItem(HMENU menu, UINT command, const CString& caption,
                        ProtocolMenuCallback callback) {
    return AppendItemWithData(menu, command, caption, reinterpret_cast<ULONG_PTR>(callback));
}

HMENU BuildProtocolPopup(const CMenuInfo& menu, UINT& nextId) {
    HMENU popup = CreatePopupMenu();
    if (popup == nullptr) {
        return nullptr;
    }
    for (const CMenuItemInfo& item : menu.items) {
        bool appended = false;
        // Separators take no id and never advance nextId.
        if (item.separator != 0) {
            appended = AppendMenuW(popup, MF_SEPARATOR, 0, nullptr) != FALSE;
        } else if (item.submenu != nullptr) {
            // nextId is shared by reference, so ids run on through submenus: with nextId 12000,
            // items A, [B, C], D get 12000, 12001, 12002, 12003.
            HMENU submenu = BuildProtocolPopup(*item.submenu, nextId);
            appended = submenu != nullptr &&
                       AppendMenuW(popup, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                                   item.caption) != FALSE;
        } else {
            const UINT command = nextId++;
            appended = AppendCallbackItem(popup, command, item.caption, item.callback);
            if (appended && item.checked != 0) {
                CheckMenuItem(popup, command, MF_BYCOMMAND | MF_CHECKED);
            }
        }
        // Any failed append drops the whole popup, with the submenus already attached to it, so
        // callers get either a complete menu or null.
        if (!appended) {
            DestroyMenu(popup);
            return nullptr;
        }
    }
    return popup;
}

ProtocolMenuCallback MenuItemCallback(HMENU menu, UINT command) {
    return reinterpret_cast<ProtocolMenuCallback>(MenuItemData(menu, command));
}

}  // namespace nuv
