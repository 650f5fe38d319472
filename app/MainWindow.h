// The main window: class and title "NUV"; the status toolbar at the top of its client area
// and the contact list below it; its soft-key menu bar at the bottom of the screen.
#pragma once

#include "win32/types.h"

namespace nuv {

bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The handle form that makes SetForegroundWindow bring the window's owned windows along.
HWND WithOwnedWindows(HWND window);

}  // namespace nuv
