// The main window's soft-key menu bar: the main menu on the left soft key and, when the
// selected contact-list row has commands, that row's menu on the right soft key.
#pragma once

#include "win32/types.h"

class CItemInterface;

namespace nuv {

class CContactListCtrl;

// Recreates the menu bar of `parent` for `row` (null: no row).
void RebuildMenuBar(CContactListCtrl& control, HWND parent, CItemInterface* row);

// Adds the protocol submenu and the check marks to the main popup.
void FillMainMenu(HMENU mainPopup);

// The main popup is opening: it lists the open conversations as they are now. They are
// listed then, not with the menu bar, as a long session has many and each new one would
// otherwise build the list again.
void ListConversationsOnOpening(HMENU popup);

// The popups of the current menu bar.
HMENU MainPopup();
HMENU RowPopup();

}  // namespace nuv
