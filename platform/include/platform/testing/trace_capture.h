// What tests read of the debug output (OutputDebugStringW).
#pragma once

#include <string>
#include <vector>

namespace platform::trace {

void SetCapture(bool on);
// Every text written since capture was switched on (or since the last call), one
// entry per write, in UTF-8 exactly as written (a trailing newline stays).
std::vector<std::string> TakeCaptured();

}  // namespace platform::trace
