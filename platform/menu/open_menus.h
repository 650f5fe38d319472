// What the automation driver sees of a tracked popup menu.
#pragma once

#include <string>
#include <vector>

#include "win32/types.h"

namespace platform::menu {

struct OpenMenuItem {
    int level = 0;  // 0 = the popup itself, 1 = its open submenu, ...
    std::u16string text;
    RECT rect{};  // screen coordinates
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool hasSubmenu = false;
};

// Every item of every open level, outermost level first; empty when no popup is tracked.
std::vector<OpenMenuItem> OpenMenuItems();

}  // namespace platform::menu
