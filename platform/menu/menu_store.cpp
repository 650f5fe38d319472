/*
 * Keeps each menu behind an HMENU in a handle table of shared pointers, and every lookup goes
 * through FindMenu, so a removed handle resolves to nullptr. Destroying a menu removes its handle
 * first and then recurses into the submenus of its items. FindItem either takes a position
 * directly or searches command ids depth first through the submenus that are still live.
 */
#include "menu_store.h"

#include <memory>

#include "kernel/handle_table.h"

namespace platform::menu {

namespace {

HandleTable<Menu>& Menus() {
    return HandleTable<Menu>::Of();
}

ItemRef FindByCommand(Menu& menu, UINT id) {
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        // Only items without a submenu are compared by id, and separators never match.
        if (item.submenu == nullptr) {
            if (!item.IsSeparator() && item.id == id) {
                return {&menu, i};
            }
            continue;
        }
        // A submenu handle that is no longer live is skipped instead of ending the search.
        if (Menu* sub = FindMenu(item.submenu)) {
            if (ItemRef found = FindByCommand(*sub, id); found.menu != nullptr) {
                return found;
            }
        }
    }
    return {};
}

}  // namespace

HMENU NewMenu() {
    return Menus().Add<HMENU>(std::make_shared<Menu>());
}

Menu* FindMenu(HMENU handle) {
    return Menus().Find(handle).get();
}

bool DestroyMenuTree(HMENU handle) {
    // The menu is removed before its submenus are visited. A submenu reached a second time is then
    // not found again, so it is destroyed only once.
    const std::shared_ptr<Menu> menu = Menus().Remove(handle);
    if (!menu) {
        return false;
    }
    for (const MenuItem& item : menu->items) {
        if (item.submenu != nullptr) {
            DestroyMenuTree(item.submenu);
        }
    }
    return true;
}

ItemRef FindItem(HMENU handle, UINT item, bool byPosition) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) {
        return {};
    }
    if (byPosition) {
        // A position past the end gives an empty ItemRef rather than clamping to the last item.
        return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
    }
    return FindByCommand(*menu, item);
}

}  // namespace platform::menu
