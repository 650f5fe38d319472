#include "menu_store.h"

#include <memory>
#include <unordered_map>

namespace platform::menu {

namespace {

struct Store {
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    UINT_PTR nextHandle = 0x4D000;
};

Store& TheStore() {
    static Store store;
    return store;
}

ItemRef FindByCommand(Menu& menu, UINT id) {
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (item.submenu == nullptr) {
            if (!item.IsSeparator() && item.id == id) {
                return {&menu, i};
            }
            continue;
        }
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
    Store& store = TheStore();
    store.nextHandle += 4;
    HMENU handle = reinterpret_cast<HMENU>(store.nextHandle);
    store.menus.emplace(handle, std::make_unique<Menu>());
    return handle;
}

Menu* FindMenu(HMENU handle) {
    Store& store = TheStore();
    auto it = store.menus.find(handle);
    return it == store.menus.end() ? nullptr : it->second.get();
}

bool DestroyMenuTree(HMENU handle) {
    Store& store = TheStore();
    auto it = store.menus.find(handle);
    if (it == store.menus.end()) {
        return false;
    }
    std::unique_ptr<Menu> menu = std::move(it->second);
    store.menus.erase(it);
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
        return item < menu->items.size() ? ItemRef{menu, item} : ItemRef{};
    }
    return FindByCommand(*menu, item);
}

}  // namespace platform::menu
