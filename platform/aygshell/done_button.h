// The OK button a full-screen dialog shows at the right end of the navigation bar; a tap
// sends WM_COMMAND IDOK to the dialog.
#pragma once

#include "win32/types.h"

namespace platform::aygshell {

inline constexpr char16_t kDoneButtonClass[] = u"NUV_DoneButton";

bool ShowDoneButton(HWND dialog, bool show);
// The button of `dialog`, or nullptr.
HWND DoneButtonOf(HWND dialog);

}  // namespace platform::aygshell
