// Where a popup menu's items go and where the popup itself goes on the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/menu_store.h"

namespace platform::menu {

struct PopupMetrics {
    int border = 1;
    int itemHeight = 20;
    int separatorHeight = 7;
    int checkColumn = 16;  // left of the text: the check mark
    int arrowColumn = 16;  // right of the text: a submenu's arrow
    int minWidth = 60;
};
// Scaled for `dpi`; items are at least as tall as the font's line plus some air.
PopupMetrics MetricsFor(int dpi, int fontHeight);

struct PopupLayout {
    SIZE size{};              // whole popup including its border
    std::vector<RECT> items;  // client coordinates, one per menu item
};
PopupLayout LayoutPopup(const Menu& menu, const PopupMetrics& metrics,
                        const std::function<int(const std::u16string&)>& textWidth);

// Top-left corner for a popup of `size` anchored at `anchor` with TPM_ alignment flags,
// moved inside `screen` where it would stick out.
POINT PlacePopup(SIZE size, POINT anchor, UINT flags, const RECT& screen);
// A submenu opens beside its parent item: to the right, or to the left when the right has
// no room; its top lines up with the item and it is kept inside `screen`. With no room on
// either side it goes over the parent popup below the item (above it when there is no room
// below), never over the item itself when the screen allows.
POINT PlaceSubmenu(SIZE size, const RECT& parentItem, const RECT& parentPopup, const RECT& screen);

}  // namespace platform::menu
