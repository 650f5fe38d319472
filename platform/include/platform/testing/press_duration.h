// Tap-and-hold recognition. On the device the press decides by lasting; under the
// automation driver time only moves when the driver moves it, so the driver says how long
// the coming press lasts before it presses. A script run on the real clock is told the same
// way: waiting there for the release would run the script's next lines inside the wait, at
// its idle point, before the press that is waited for has ended.
#pragma once

#include <cstdint>

namespace platform::aygshell {

// The next press recognised under the virtual clock, or while presses are scripted, lasts
// `holdMs` (0: a tap).
void ExpectPressDuration(std::uint32_t holdMs);
// Presses are recognised by what the script says of them, on the real clock too.
void ScriptPresses(bool scripted);

}  // namespace platform::aygshell
