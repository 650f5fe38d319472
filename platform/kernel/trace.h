// The debug-output sink behind OutputDebugStringW: off by default, to stderr on request,
// and capturable by tests (platform/testing/trace_capture.h).
#pragma once

#include <string>
#include <string_view>

namespace platform::trace {

void SetStderr(bool on);
// False when nothing would be written: callers may skip making the text.
bool Listening();

void Write(std::string_view utf8);

}  // namespace platform::trace
