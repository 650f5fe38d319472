// The soft keys (F1, F2) and Back reach the active window's menu bar before the focus
// window sees them.
#pragma once

#include "win32/types.h"

namespace platform::aygshell {

// Posted to a menu bar: wParam = soft key slot (0, 1), lParam = 1 on the press.
inline constexpr UINT kMsgSoftKey = 0x0400 + 450;
// The WM_HOTKEY id of the Back key, as the device numbers it.
inline constexpr WPARAM kBackHotKeyId = 2;

// Installs the key filter once.
void InstallSoftKeyFilter();

}  // namespace platform::aygshell
