// The current cursor; the wait cursors are shown as a spinning indicator on the screen.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::user {

// The spinner's frame to show now, or nullopt when no wait cursor is set (desktop mutex
// held).
std::optional<int> WaitCursorFrameLocked();
constexpr int kWaitCursorFrames = 8;

// Whether a wait cursor is set now (takes the desktop mutex).
bool WaitCursorShown();

}  // namespace platform::user
