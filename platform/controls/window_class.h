// Registers the window classes of the shell's windows and controls, once each.
#pragma once

#include "win32/types.h"

namespace platform::controls {

struct ShellClassInfo {
    const char16_t* name = nullptr;
    WNDPROC proc = nullptr;
    UINT style = 0;
    int windowExtra = 0;
    HBRUSH background = nullptr;
};

// True when the class is registered (now or before).
bool RegisterShellClass(const ShellClassInfo& shellClass);

}  // namespace platform::controls
