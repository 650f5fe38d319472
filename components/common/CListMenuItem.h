// One entry of a CListMenu: the text it shows, the command id the selection handler gets,
// the list menu it belongs to and the entries of its sub-list. An entry whose sub-list
// holds entries opens that sub-list when picked; any other entry is handed to the
// selection handler.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "win32/types.h"

class CListMenu;

struct CListMenuItem {
    // A plain entry with an empty sub-list. Entries made on the heap and handed to
    // CListMenu::AddPopupItem belong to that list menu from then on.
    CListMenuItem(const CString& itemText, UINT itemId, CListMenu* itemOwner)
        : text(itemText), id(itemId), owner(itemOwner) {}

    bool HasSubList() const { return !children.empty(); }

    CString text;
    UINT id;
    CListMenu* owner;
    std::vector<std::unique_ptr<CListMenuItem>> children;
};

using CListMenuItems = std::vector<std::unique_ptr<CListMenuItem>>;
