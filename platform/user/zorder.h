// The z-order of top-level windows: WS_EX_TOPMOST windows above the others, owned windows
// above their owners.
#pragma once

#include "user/window_state.h"

namespace platform::user {

// Puts the top-level window at the top of its band, with its owned windows above it.
void PlaceOnTopLocked(Window& window);
void PlaceAtBottomLocked(Window& window);
// Puts `window` just below `above` (both top-level, or both children of one parent).
void PlaceBelowLocked(Window& window, Window& above);
// Puts a child window at the top or the bottom of its siblings.
void PlaceChildLocked(Window& child, bool top);

}  // namespace platform::user
