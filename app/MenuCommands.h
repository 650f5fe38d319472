// The main window's commands that come from built menus and the toolbar's buttons.
#pragma once

#include "win32/types.h"

namespace nuv {

// Handles a command of the built menus' ranges or a toolbar button. False when `wParam`
// lies in none of them.
bool HandleRangeCommand(HWND mainWindow, WPARAM wParam);

}  // namespace nuv
