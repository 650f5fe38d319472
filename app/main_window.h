// The main window: class "NUV", title "NUV".
#pragma once

#include "win32/types.h"

namespace nuv {

bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className);
// The handle form that makes SetForegroundWindow bring the window's owned windows along.
HWND WithOwnedWindows(HWND window);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace nuv
