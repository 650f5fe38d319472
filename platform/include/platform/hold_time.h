// How long a press must last before it counts as tap-and-hold: the shell's gesture
// recognition decides by it, and the automation driver and tests hold that long.
#pragma once

#include <cstdint>

namespace platform::shell {

inline constexpr std::uint32_t kTapAndHoldMs = 500;

}  // namespace platform::shell
