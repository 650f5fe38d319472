// Tap-and-hold recognition. On the device the press decides by lasting; under the
// automation driver time only moves when the driver moves it, so the driver says how long
// the coming press lasts before it presses.
#pragma once

#include <cstdint>

namespace platform::aygshell {

// The next press recognised under the virtual clock lasts `holdMs` (0: a tap).
void ExpectPressDuration(std::uint32_t holdMs);

}  // namespace platform::aygshell
