// Soft-key menu-bar records (RT_RCDATA, read by SHCreateMenuBar): a sequence of 16-bit
// words: the menu resource id, the button count, then seven words a button.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "win32/types.h"

namespace platform::menu {

inline constexpr WORD kNoImage = 0xFFFE;
inline constexpr WORD kNoPopup = 0xFFFF;

struct MenuBarButton {
    WORD image = kNoImage;
    WORD command = 0;
    WORD state = 0;  // TBSTATE_ENABLED ...
    WORD style = 0;  // TBSTYLE_DROPDOWN, TBSTYLE_AUTOSIZE ...
    WORD stringId = 0;
    WORD reserved = 0;
    WORD popupIndex = kNoPopup;  // submenu of the menu resource opened by the button
};

struct MenuBarRecord {
    WORD menuId = 0;
    std::vector<MenuBarButton> buttons;
};

std::vector<BYTE> EncodeMenuBarRecord(const MenuBarRecord& record);
// nullopt when the data is shorter than its button count says.
std::optional<MenuBarRecord> DecodeMenuBarRecord(const BYTE* data, std::size_t size);

}  // namespace platform::menu
