// Tap-and-hold on a row: the shell tells whether the stylus is held, and the selected
// row's command menu (the row soft key's popup) opens at the tap point.
#pragma once

#include "win32/types.h"

namespace nuv {

bool IsTapAndHold(HWND window, POINT clientPoint);
// Tracks the row menu of `parent`'s menu bar at `clientPoint` of `window`, owned by parent.
void ShowRowMenu(HWND parent, HWND window, POINT clientPoint);

}  // namespace nuv
