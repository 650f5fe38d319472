// The permanent notification-area icon that brings the program to the front.
#pragma once

#include "win32/types.h"

namespace nuv {

// Adds the icon (the program icon, callback MSG_TRAY_ICON) to `owner`.
void AddTrayIcon(HWND owner);
void DeleteTrayIcon(HWND owner);

}  // namespace nuv
