// Turns the protocol's menu descriptions into platform popup menus.
#pragma once

#include "CMenuInfo.h"
#include "win32/types.h"

namespace nuv {

// Builds a popup of `menu`. Items with a callback get `nextId` (which runs on through
// nested submenus) and keep the callback as their data. Null when any step fails.
HMENU BuildProtocolPopup(const CMenuInfo& menu, UINT& nextId);

// The callback stored as the data of item `command` of `menu`, or null.
ProtocolMenuCallback MenuItemCallback(HMENU menu, UINT command);

// Appends a string item that carries `data`. False on failure.
bool AppendItemWithData(HMENU menu, UINT command, const CString& caption, ULONG_PTR data);
// The data of item `command` of `menu`, or 0.
ULONG_PTR MenuItemData(HMENU menu, UINT command);

// Appends a string item that carries `callback` as its data. False on failure.
bool AppendCallbackItem(HMENU menu, UINT command, const CString& caption,
                        ProtocolMenuCallback callback);

}  // namespace nuv
