// Process-wide values shared by the start-up routine, the main window and its menus.
#pragma once

#include "win32/windows.h"

namespace nuv {

struct AppGlobals {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    // The shell's activation record of the main window.
    SHACTIVATEINFO activationInfo{};
    UINT_PTR updateTimerId = 0;
    HMENU statusMenuHandle = nullptr;
    HWND menuBarHandle = nullptr;
    // The main window gives up the height of its first menu bar, once.
    bool firstMenuBar = true;
};

AppGlobals& Globals();
// Back to the values of a new process (each start of the entry routine).
void ResetGlobals();

}  // namespace nuv
