// Menu resources in their binary device form (RT_MENU): a header of two zero words, then
// items of {WORD flags, WORD id (not for popups), zero-terminated text}; MF_END marks the
// last item of each level. Resources are declared as MenuTemplateItem trees and encoded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "win32/menu.h"

namespace platform::menu {

struct MenuTemplateItem {
    std::u16string text;
    UINT id = 0;
    UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED
    std::vector<MenuTemplateItem> popup;
};

MenuTemplateItem Popup(std::u16string text, std::vector<MenuTemplateItem> items);
MenuTemplateItem Item(std::u16string text, UINT id);
MenuTemplateItem Separator();

std::vector<BYTE> EncodeMenuTemplate(const std::vector<MenuTemplateItem>& items);
// nullopt when the data is cut short or not a menu template.
std::optional<std::vector<MenuTemplateItem>> DecodeMenuTemplate(const BYTE* data, std::size_t size);

}  // namespace platform::menu
