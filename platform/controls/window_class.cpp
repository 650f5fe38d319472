/*
 * Registers a window class from a ShellClassInfo under the executable's module handle, and counts
 * a class that already exists there as success.
 */
#include "window_class.h"

#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::controls {

bool RegisterShellClass(const ShellClassInfo& shellClass) {
    WNDCLASSW wndClass{};
    wndClass.style = shellClass.style;
    wndClass.lpfnWndProc = shellClass.proc;
    wndClass.cbWndExtra = shellClass.windowExtra;
    wndClass.hInstance = GetModuleHandleW(nullptr);
    wndClass.hbrBackground = shellClass.background;
    wndClass.lpszClassName = shellClass.name;
    if (RegisterClassW(&wndClass) != 0) {
        return true;
    }
    WNDCLASSW existing{};
    // A failed RegisterClassW still returns true when the name is already known for this module.
    return GetClassInfoW(wndClass.hInstance, shellClass.name, &existing) != FALSE;
}

}  // namespace platform::controls
