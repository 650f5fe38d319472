// The menus behind HMENU handles. Menus belong to the user-interface thread, as on the
// device; a destroyed or unknown handle is found as nullptr, so stale handles fail cleanly.
#pragma once

#include <string>
#include <vector>

#include "win32/menu.h"

namespace platform::menu {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_STRING or MFT_SEPARATOR
    UINT state = 0;          // MFS_CHECKED, MFS_GRAYED
    UINT id = 0;
    HMENU submenu = nullptr;  // owned: destroyed with the item
    ULONG_PTR data = 0;
    std::u16string text;

    bool IsSeparator() const { return type & MFT_SEPARATOR; }
    bool IsGrayed() const { return state & MFS_GRAYED; }
    bool IsChecked() const { return state & MFS_CHECKED; }
};

struct Menu {
    std::vector<MenuItem> items;
};

HMENU NewMenu();
Menu* FindMenu(HMENU handle);
// Destroys the menu and every submenu it holds.
bool DestroyMenuTree(HMENU handle);

struct ItemRef {
    Menu* menu = nullptr;
    std::size_t index = 0;
    MenuItem& Item() const { return menu->items[index]; }
};
// By position in `handle`, or by command id anywhere in `handle` and its submenus (depth
// first, as Win32 searches). menu is nullptr when there is no such item.
ItemRef FindItem(HMENU handle, UINT item, bool byPosition);

}  // namespace platform::menu
