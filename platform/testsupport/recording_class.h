// The parent or owner window a test watches: a window class whose windows record the
// messages of the given kinds and answer them with 0, and leave every other message to
// DefWindowProcW.
#pragma once

#include <vector>

#include "message_sequence.h"

namespace message_sequence {

// Registers the class `name` (once per process, with a white background) for windows that
// record the messages of `kinds` in `recorder`; naming the class again binds it to the new
// recorder and kinds. Returns `name`, for CreateWindowExW.
LPCWSTR RecordingClass(LPCWSTR name, Recorder& recorder, std::vector<UINT> kinds,
                       HINSTANCE instance = nullptr);

}  // namespace message_sequence
