// The nested message loop of popup menus, dialogs and drop-down lists.
#pragma once

#include <functional>

#include "win32/types.h"

namespace platform::controls {

// Runs until `finished` returns true. `filter` sees every message first, also those the
// automation driver pumps while the loop waits, and returns true when it took one. Returns
// false when the quit message arrived (it is posted again for the outer loop).
bool RunNestedLoop(const std::function<bool(MSG&)>& filter, const std::function<bool()>& finished);

// Wakes the loop so it sees that it is finished, when that happened outside a message.
void WakeNestedLoop();

}  // namespace platform::controls
