// What the library knows of the program: filled by the program when its main window exists.
#pragma once

#include "win32/types.h"

class CAppContext {
  public:
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;   // receives MSG_CONNECTION_EVENT
    HWND focusWindow = nullptr;  // the contact list control's window
};
