// Process-wide values shared by the start-up routine and the main window.
#pragma once

#include "win32/types.h"

namespace nuv {

struct AppGlobals {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
};

AppGlobals& Globals();

}  // namespace nuv
