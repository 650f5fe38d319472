// The private message that tells a CMessageLoop's hidden window to run queued tasks.
#pragma once

#include "win32/user.h"

inline constexpr UINT kQueueWakeMessage = WM_APP + 0x3E1;
