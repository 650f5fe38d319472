// A small program for the runtime's tests: one top-level window "Tester" with a
// notification icon. A tap in the window asks a yes/no question; the icon's callback and
// the answer are recorded. Enter plays the sound kChime.
#pragma once

#include "message_sequence.h"
#include "platform/resources.h"
#include "win32/types.h"

namespace platform::runtime::test_program {

struct Seen {
    int answer = 0;  // of the last question
    bool loopEnded = false;
};

Seen& Record();
// The notification icon's callbacks at the window.
message_sequence::Recorder& TrayCallbacks();
const ResourceModule& Resources();
int Entry(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand);

inline constexpr UINT kTrayMessage = 0x8001;
inline constexpr char16_t kChime[] = u"\\chime.wav";

}  // namespace platform::runtime::test_program
