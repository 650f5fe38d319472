// LoadMenuW: builds a menu from its resource template.
#include "platform/menu_template.h"
#include "platform/resource_data.h"
#include "win32/kernel.h"
#include "win32/menu.h"

namespace {

// Appends each template item to `menu` and recurses into popup items. A popup is filled completely
// before it is attached. If filling or attaching fails, it is destroyed here, because no item owns
// it yet.
bool AppendLevel(HMENU menu, const std::vector<platform::menu::MenuTemplateItem>& items) {
    for (const auto& item : items) {
        if (item.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            if (!AppendLevel(popup, item.popup) ||
                !AppendMenuW(menu, item.flags, reinterpret_cast<UINT_PTR>(popup),
                             item.text.c_str())) {
                DestroyMenu(popup);
                return false;
            }
        } else if (!AppendMenuW(menu, item.flags, item.id, item.text.c_str())) {
            return false;
        }
    }
    return true;
}

}  // namespace

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name) {
    const std::vector<BYTE>* data =
        platform::menu::FindResourceData(instance, platform::menu::kMenuResourceType, name);
    if (data == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto items = platform::menu::DecodeMenuTemplate(data->data(), data->size());
    if (!items) {
        // A template that cannot be decoded reports missing resource data, unlike a missing
        // resource, which reports a missing name.
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    HMENU menu = CreateMenu();
    if (!AppendLevel(menu, *items)) {
        // Destroying the top menu also destroys every popup already attached to it, because
        // DestroyMenu removes whole trees.
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}
