// The debug-output sink behind OutputDebugStringW: off by default, to stderr on request,
// and capturable by tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::trace {

void SetStderr(bool on);
void SetCapture(bool on);
// Every text written since capture was switched on (or since the last call), one
// entry per write, in UTF-8 exactly as written (a trailing newline stays).
std::vector<std::string> TakeCaptured();

void Write(std::string_view utf8);

}  // namespace platform::trace
