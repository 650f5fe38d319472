// The message the library sends to the application context's main window when its
// connection comes up or goes down. Apart from CREDAzezovev.h so that the program's
// vocabulary of window messages can name it without the whole protocol object.
#pragma once

#include "win32/types.h"

namespace protocol {

inline constexpr UINT kConnectionEventMessage = 1000003;
// wParam of the message: what happened.
inline constexpr WPARAM kConnectionEstablished = 0x10;
inline constexpr WPARAM kConnectionFailed = 0x20;

}  // namespace protocol
