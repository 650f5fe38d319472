// The window that shows one level of a tracked popup menu.
#pragma once

#include "win32/types.h"

namespace platform::menu {

inline constexpr char16_t kPopupMenuClass[] = u"#32768";

// Registers the class on first use; false when that fails.
bool RegisterPopupMenuClass();

}  // namespace platform::menu
