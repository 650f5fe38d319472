// The process around the program's entry routine: command line, device, display, screen,
// script mode, then the entry routine itself.
#pragma once

#include "platform/resources.h"
#include "win32/types.h"

namespace platform::runtime {

using EntryRoutine = int (*)(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine,
                             int showCommand);

// nuv [--headless] [--device-root DIR] [--vga] [--scale N] [--trace] [--script FILE]
//     [--screenshot FILE] [--account UIN@HOST:PORT]
// Returns the entry routine's result, or non-zero with a message on stderr when the command
// line, the display, the device or a script line failed. The account is handed to the
// program as its command line (GetCommandLineW); a script run with an account keeps real
// time, since the server it speaks to does.
int Run(int argc, char** argv, const ResourceModule& resources, EntryRoutine entry);

}  // namespace platform::runtime
