// Menus the protocol offers (its own submenu, its status menu, a row's commands), as plain
// descriptions that the program turns into platform menus.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "win32/types.h"

class CREDAzezovev;
class CItemInterface;
class CMenuInfo;

// Called when the user picks an item: the protocol object, and the selected row or null.
// The result is not used.
using ProtocolMenuCallback = int (*)(CREDAzezovev* protocol, CItemInterface* row);

class CMenuItemInfo {
  public:
    CString caption;
    ProtocolMenuCallback callback = nullptr;  // null: the program handles `commandId` itself
    UINT commandId = 0;
    int checked = 0;
    int separator = 0;
    std::shared_ptr<CMenuInfo> submenu;  // null when the item opens no submenu
};

class CMenuInfo {
  public:
    std::vector<CMenuItemInfo> items;
    CString caption;
};
