// The program's entry routine, called by the platform runtime.
#pragma once

#include "win32/windows.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
