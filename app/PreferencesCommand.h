// The main menu's Settings item: the settings list, with the fonts the user picks handed at
// once to the windows that draw in them.
#pragma once

#include "win32/types.h"

namespace nuv {

// Shows the settings list over the main window; returns when the user leaves it.
void ShowPreferences(HWND mainWindow);

}  // namespace nuv
