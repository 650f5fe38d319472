/*
 * Registers a window class for the program's module. When registration fails it still reports
 * success if a class of that name already exists there, so repeated calls succeed.
 */
#include "window_class.h"

#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::menu {

bool RegisterShellClass(const ClassSpec& spec) {
    WNDCLASSW wndClass{};
    wndClass.style = spec.style;
    wndClass.lpfnWndProc = spec.proc;
    wndClass.cbWndExtra = spec.windowExtra;
    wndClass.hInstance = GetModuleHandleW(nullptr);
    wndClass.hbrBackground = spec.background;
    wndClass.lpszClassName = spec.name;
    if (RegisterClassW(&wndClass) != 0) {
        return true;
    }
    WNDCLASSW existing{};
    return GetClassInfoW(wndClass.hInstance, spec.name, &existing) != FALSE;
}

}  // namespace platform::menu
