// The window that shows one level of a tracked popup menu.
#pragma once

#include "platform/testing/window_system.h"
#include "win32/types.h"

namespace platform::menu {

// Its class is kPopupMenuClass, which tests look for too.
// Registers the class on first use; false when that fails.
bool RegisterPopupMenuClass();

}  // namespace platform::menu
