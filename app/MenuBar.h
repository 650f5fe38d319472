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

// The popups of the current menu bar.
HMENU MainPopup();
HMENU RowPopup();

}  // namespace nuv
