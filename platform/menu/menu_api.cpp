// The Win32 menu calls over the menu store.
#include <algorithm>

#include "menu/menu_store.h"
#include "menu/popup_session.h"
#include "win32/kernel.h"
#include "win32/menu.h"

using platform::menu::FindItem;
using platform::menu::FindMenu;
using platform::menu::ItemRef;
using platform::menu::Menu;
using platform::menu::MenuItem;

namespace {

// CheckMenuItem and GetMenuItemID return this value when the item cannot be found.
constexpr DWORD kNoItem = 0xFFFFFFFF;

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The item an AppendMenuW/InsertMenuW call describes; false when a popup handle is bad.
bool MakeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text, MenuItem& item) {
    // A separator returns before the text and state are set, so its id stays 0 and it gets no
    // text.
    if (flags & MF_SEPARATOR) {
        item.type = MFT_SEPARATOR;
        return true;
    }
    if (flags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(idOrPopup);
        // A popup handle must name a live menu, otherwise the append or insert fails.
        if (FindMenu(item.submenu) == nullptr) {
            return false;
        }
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    item.text = text != nullptr ? std::u16string(text) : std::u16string();
    // MF_GRAYED and MF_DISABLED both become MFS_GRAYED, so the store keeps no difference between
    // the two.
    item.state = (flags & MF_CHECKED ? MFS_CHECKED : 0) |
                 (flags & (MF_GRAYED | MF_DISABLED) ? MFS_GRAYED : 0);
    return true;
}

bool ValidItemInfoSize(UINT size) {
    // Two structure sizes are accepted; callers reject any other size with
    // ERROR_INVALID_PARAMETER.
    return size == sizeof(MENUITEMINFOW) || size == kDeviceMenuItemInfoSize;
}

// An open popup whose menu (or one of its open submenus) is destroyed has nothing left to
// offer and would ignore every tap: it closes, as if the user had dismissed it. This happens
// when a window rebuilds its soft keys while the user has one of their menus open.
void DismissPopupOfDestroyedMenu() {
    platform::menu::PopupSession* session = platform::menu::PopupSession::Current();
    if (session == nullptr) {
        return;
    }
    const auto& levels = session->Levels();
    // Every open level is checked, so destroying a submenu that is showing also closes the whole
    // popup.
    if (std::any_of(levels.begin(), levels.end(), [](const platform::menu::OpenLevel& level) {
            return FindMenu(level.menu) == nullptr;
        })) {
        session->Dismiss();
    }
}

BOOL RemoveItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
    ItemRef ref = FindItem(menu, position, flags & MF_BYPOSITION);
    if (ref.menu == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    // The submenu handle is read before the erase, because the erase leaves the item reference
    // dangling.
    const HMENU submenu = ref.Item().submenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
    // RemoveMenu leaves the submenu alive, so the caller remains responsible for it; DeleteMenu
    // destroys the submenu together with its own submenus.
    if (destroySubmenu && submenu != nullptr) {
        platform::menu::DestroyMenuTree(submenu);
        DismissPopupOfDestroyedMenu();
    }
    return TRUE;
}

}  // namespace

HMENU CreateMenu() {
    return platform::menu::NewMenu();
}

HMENU CreatePopupMenu() {
    return platform::menu::NewMenu();
}

BOOL DestroyMenu(HMENU menu) {
    if (!platform::menu::DestroyMenuTree(menu)) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // This check runs after the tree is gone, so FindMenu already returns nullptr for the
    // destroyed levels.
    DismissPopupOfDestroyedMenu();
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Menu* target = FindMenu(menu);
    MenuItem item;
    // A bad popup handle fails with the same error as a bad menu handle.
    if (target == nullptr || !MakeItem(flags, idOrPopup, text, item)) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    target->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
    Menu* target = FindMenu(menu);
    MenuItem item;
    if (target == nullptr || !MakeItem(flags, idOrPopup, text, item)) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (flags & MF_BYPOSITION) {
        // A position past the end appends, as documented.
        const std::size_t at = std::min<std::size_t>(position, target->items.size());
        target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at),
                             std::move(item));
        return TRUE;
    }
    // Searching by command also looks through submenus, so the new item lands in whichever menu
    // holds that command, just before it.
    ItemRef before = FindItem(menu, position, false);
    if (before.menu == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    before.menu->items.insert(
        before.menu->items.begin() + static_cast<std::ptrdiff_t>(before.index), std::move(item));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return RemoveItem(menu, position, flags, false);
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOW info) {
    if (info == nullptr || !ValidItemInfoSize(info->cbSize)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    ItemRef ref = FindItem(menu, item, byPosition);
    if (ref.menu == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    MenuItem& target = ref.Item();
    // The submenu handle is checked before any field is written, so a failure leaves the item
    // unchanged. A null handle is allowed and clears the item's submenu.
    if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu != nullptr &&
        FindMenu(info->hSubMenu) == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (info->fMask & MIIM_TYPE) {
        // Only the separator and radio-check type bits are kept; every other type bit is dropped.
        target.type = info->fType & (MFT_SEPARATOR | MFT_RADIOCHECK);
        // Making an item a separator keeps its old text.
        if (!(info->fType & MFT_SEPARATOR)) {
            target.text =
                info->dwTypeData != nullptr ? std::u16string(info->dwTypeData) : std::u16string();
        }
    }
    if (info->fMask & MIIM_STATE) {
        target.state = info->fState & (MFS_CHECKED | MFS_GRAYED);
    }
    if (info->fMask & MIIM_ID) {
        target.id = info->wID;
    }
    if (info->fMask & MIIM_SUBMENU) {
        target.submenu = info->hSubMenu;
    }
    if (info->fMask & MIIM_DATA) {
        target.data = info->dwItemData;
    }
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOW info) {
    if (info == nullptr || !ValidItemInfoSize(info->cbSize)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    ItemRef ref = FindItem(menu, item, byPosition);
    if (ref.menu == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const MenuItem& source = ref.Item();
    if (info->fMask & MIIM_TYPE) {
        info->fType = source.type;
        // At most cch-1 characters are copied, followed by a terminator. For example, cch 5 with
        // the text "Settings" yields "Sett" and sets cch to 4.
        if (info->dwTypeData != nullptr && info->cch > 0) {
            const std::size_t count = std::min<std::size_t>(source.text.size(), info->cch - 1);
            source.text.copy(info->dwTypeData, count);
            info->dwTypeData[count] = 0;
            info->cch = static_cast<UINT>(count);
        } else {
            // With no buffer, cch reports the full text length without the terminator, so the
            // caller can size a buffer.
            info->cch = static_cast<UINT>(source.text.size());
        }
    }
    if (info->fMask & MIIM_STATE) {
        info->fState = source.state;
    }
    if (info->fMask & MIIM_ID) {
        info->wID = source.id;
    }
    if (info->fMask & MIIM_SUBMENU) {
        info->hSubMenu = source.submenu;
    }
    if (info->fMask & MIIM_DATA) {
        info->dwItemData = source.data;
    }
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    ItemRef ref = FindItem(menu, item, flags & MF_BYPOSITION);
    if (ref.menu == nullptr) {
        return kNoItem;
    }
    MenuItem& target = ref.Item();
    // The previous state is returned as an MF_ flag rather than an MFS_ flag.
    const DWORD previous = target.IsChecked() ? MF_CHECKED : MF_UNCHECKED;
    // Only the check bit changes; the grayed bit is kept.
    target.state = (target.state & ~MFS_CHECKED) | (flags & MF_CHECKED ? MFS_CHECKED : 0);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    ItemRef ref = FindItem(menu, item, flags & MF_BYPOSITION);
    if (ref.menu == nullptr) {
        return -1;
    }
    MenuItem& target = ref.Item();
    const BOOL previous = target.IsGrayed() ? MF_GRAYED : MF_ENABLED;
    // Only the grayed bit changes, so the check mark survives enabling or disabling.
    target.state =
        (target.state & ~MFS_GRAYED) | (flags & (MF_GRAYED | MF_DISABLED) ? MFS_GRAYED : 0);
    return previous;
}

HMENU GetSubMenu(HMENU menu, int position) {
    ItemRef ref = FindItem(menu, static_cast<UINT>(position), true);
    // A negative position, or an item with no submenu, yields nullptr.
    return ref.menu == nullptr || position < 0 ? nullptr : ref.Item().submenu;
}

int GetMenuItemCount(HMENU menu) {
    const Menu* target = FindMenu(menu);
    // An unknown handle gives -1, so an empty menu (0) can be told apart from a bad handle.
    return target == nullptr ? -1 : static_cast<int>(target->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    ItemRef ref = FindItem(menu, static_cast<UINT>(position), true);
    // An item that opens a submenu has no command here and reports kNoItem, just like a missing
    // item.
    if (ref.menu == nullptr || position < 0 || ref.Item().submenu != nullptr) {
        return kNoItem;
    }
    return ref.Item().id;
}
