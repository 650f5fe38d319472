// Activation and keyboard focus shared by window showing, destruction and input.
#pragma once

#include "win32/types.h"

namespace platform::user {

// Makes `hwnd` (a top-level window or null) the active window: WM_ACTIVATE to the old and
// the new one, z-order to the top, and the focus into it. `how` is WA_ACTIVE or
// WA_CLICKACTIVE.
void ActivateWindow(HWND hwnd, WORD how);
// After `hidden` has been hidden: if it held the activation, passes it on to the highest
// visible, enabled top-level window (or to none).
void ActivateNextIfActive(HWND hidden);
// Takes the focus and the capture away from `hwnd` and its descendants.
void LoseFocusAndCaptureWithin(HWND hwnd);

}  // namespace platform::user
