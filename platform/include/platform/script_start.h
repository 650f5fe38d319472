// Where a script's virtual clock starts, so that a scene (clock in the navigation bar
// included) comes out the same on every run.
#pragma once

#include <cstdint>

namespace platform::runtime {

inline constexpr std::int64_t kScriptStartUnixMs = 1767258000000;  // 2026-01-01 09:00 UTC

}  // namespace platform::runtime
