// How long a press must last before it counts as tap-and-hold, shared by the automation
// driver (which holds that long) and the shell's gesture recognition.
#pragma once

#include <cstdint>

namespace platform::shell {

inline constexpr std::uint32_t kTapAndHoldMs = 500;

}  // namespace platform::shell
