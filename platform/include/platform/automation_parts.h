// Parts of a window that the window tree shows besides the window itself: what a widget
// draws inside it and a test or a script must find, such as the pictures of a message list
// with the codes they stand for.
//
// While the automation driver reads the window tree it sends every window
// WM_AUTOMATION_PARTS with an AutomationParts pointer in lParam. A window with such parts
// appends those it shows now, in client coordinates, and returns 1; other windows leave
// the message to DefWindowProcW, which returns 0.
#pragma once

#include <string>
#include <vector>

#include "win32/types.h"

namespace platform::automation {

// In the range the system keeps for itself, unused by the Win32 messages we declare.
constexpr UINT WM_AUTOMATION_PARTS = 0x0391;

struct AutomationPart {
    std::u16string text;
    RECT rect;
};
using AutomationParts = std::vector<AutomationPart>;

}  // namespace platform::automation
