// Soft-key menu bars as the program's windows use them: made from a menu-bar record of the
// program's resources, their buttons and popup items labelled with localised texts.
#pragma once

#include "CString.h"
#include "win32/types.h"

namespace nuv {

// Creates menu bar `record` of the program's resources over `parent`; null on failure.
HWND CreateSoftKeyBar(HWND parent, UINT record);

// Sets the text of the bar's button `command`; false when the bar has no such button.
bool SetSoftKeyText(HWND menuBar, UINT command, const CString& text);

// Sets the text of item `command` of `menu`; false when there is no such item.
bool SetMenuItemText(HMENU menu, UINT command, const CString& text);

// The popup of the bar's drop-down button `command`, or else the submenu of the bar's menu at
// `fallbackPosition`; null without a bar.
HMENU PopupOfSoftKey(HWND menuBar, UINT command, int fallbackPosition);

// Keeps the hardware Back key from the shell: it reaches the bar's owner as WM_HOTKEY.
void KeepBackKey(HWND menuBar);

// The one-button bar of the full-screen dialogs that only show something: a "Back" soft
// key (localised) sending kBackCommand, and the Back key kept for the dialog, which hands
// it to the focused control. Null when the bar cannot be made.
HWND CreateBackSoftKeyBar(HWND dialog);

}  // namespace nuv
