// SHCreateMenuBar from a menu-bar record (or a menu) and SHFindMenuBar.
#include <string>

#include "aygshell/menu_bar.h"
#include "platform/resource_data.h"
#include "win32/aygshell.h"
#include "win32/kernel.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace platform::aygshell {

namespace {

// LoadStringW with a zero buffer size writes a pointer to the resource's own text into `text` and
// returns its length in characters. That text need not end in a null, so the string is built from
// the length. A missing string gives an empty text.
std::u16string LoadText(HINSTANCE instance, UINT id) {
    LPCWSTR text = nullptr;
    const int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text != nullptr ? std::u16string(text, static_cast<std::size_t>(length))
                                         : std::u16string();
}

struct BarContent {
    HMENU menu = nullptr;
    std::vector<commctrl::ToolbarButton> buttons;
    std::map<int, WORD> popupOfCommand;
};

// Reads the RCDATA record `id` and the menu it names into `content`. When this returns false,
// `content.menu` may already hold a loaded menu, and SHCreateMenuBar destroys it.
bool FromRecord(HINSTANCE instance, UINT id, BarContent& content) {
    const std::vector<BYTE>* data =
        menu::FindResourceData(instance, menu::kRcDataResourceType, MAKEINTRESOURCEW(id));
    const auto record =
        data != nullptr ? menu::DecodeMenuBarRecord(data->data(), data->size()) : std::nullopt;
    if (!record) {
        return false;
    }
    content.menu = LoadMenuW(instance, MAKEINTRESOURCEW(record->menuId));
    if (content.menu == nullptr) {
        return false;
    }
    for (const menu::MenuBarButton& source : record->buttons) {
        commctrl::ToolbarButton button;
        button.image = source.image == menu::kNoImage ? I_IMAGENONE : source.image;
        button.command = source.command;
        button.state = static_cast<BYTE>(source.state);
        button.style = static_cast<BYTE>(source.style);
        button.text = LoadText(instance, source.stringId);
        // Only buttons with a popup index get an entry. A button without one stays a plain key
        // even if it has the drop-down style.
        if (source.popupIndex != menu::kNoPopup) {
            content.popupOfCommand[button.command] = source.popupIndex;
        }
        content.buttons.push_back(std::move(button));
    }
    return true;
}

// SHCMBF_HMENU: one key per top-level item of the menu; popups become drop-down keys.
bool FromMenu(HINSTANCE instance, UINT id, BarContent& content) {
    content.menu = LoadMenuW(instance, MAKEINTRESOURCEW(id));
    if (content.menu == nullptr) {
        return false;
    }
    for (int i = 0; i < GetMenuItemCount(content.menu); ++i) {
        WCHAR text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(content.menu, static_cast<UINT>(i), TRUE, &info);
        commctrl::ToolbarButton button;
        // Popup items have no command of their own, so each gets 0xFFFF minus its position. Items
        // 0 and 2 become 65535 and 65533, and popupOfCommand maps those back to positions 0 and 2.
        button.command =
            info.hSubMenu != nullptr ? static_cast<int>(0xFFFF - i) : static_cast<int>(info.wID);
        button.style =
            info.hSubMenu != nullptr ? (TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE) : TBSTYLE_AUTOSIZE;
        button.text = text;
        if (info.hSubMenu != nullptr) {
            content.popupOfCommand[button.command] = static_cast<WORD>(i);
        }
        content.buttons.push_back(std::move(button));
    }
    return true;
}

}  // namespace

}  // namespace platform::aygshell

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
    using namespace platform::aygshell;
    // For cbSize, both the desktop structure size and kDeviceMenuBarInfoSize are accepted.
    if (info == nullptr ||
        (info->cbSize != sizeof(SHMENUBARINFO) && info->cbSize != kDeviceMenuBarInfoSize) ||
        !IsWindow(info->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    BarContent content;
    bool built = true;
    // SHCMBF_EMPTYBAR wins over SHCMBF_HMENU: an empty bar gets a new empty menu and no keys.
    // Without either flag, nToolBarId names a menu-bar record.
    if (info->dwFlags & SHCMBF_EMPTYBAR) {
        content.menu = CreateMenu();
    } else if (info->dwFlags & SHCMBF_HMENU) {
        built = FromMenu(info->hInstRes, info->nToolBarId, content);
    } else {
        built = FromRecord(info->hInstRes, info->nToolBarId, content);
    }
    if (!built) {
        DestroyMenu(content.menu);
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    // The menu passes to the bar here. If the window cannot be made, CreateMenuBarWindow destroys
    // the menu itself and hwndMB is then null.
    info->hwndMB = CreateMenuBarWindow(info->hwndParent, content.menu, std::move(content.buttons),
                                       std::move(content.popupOfCommand),
                                       (info->dwFlags & SHCMBF_HIDDEN) != 0);
    return info->hwndMB != nullptr ? TRUE : FALSE;
}

// MenuBars lists bars oldest first, so walking it backwards returns the newest bar for `parent`,
// whether shown or hidden. GetParent of an owned popup window gives its owner, which is the window
// passed at creation.
HWND SHFindMenuBar(HWND parent) {
    const std::vector<HWND> bars = platform::aygshell::MenuBars();
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (GetParent(*it) == parent) {
            return *it;
        }
    }
    return nullptr;
}
