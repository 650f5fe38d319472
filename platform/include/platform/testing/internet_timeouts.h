// How long the Internet client waits; tests shorten it to keep a silent server quick.
#pragma once

#include "win32/types.h"

namespace platform::inet {

struct Timeouts {
    DWORD connectMs = 5000;
    DWORD sendMs = 5000;
    DWORD receiveMs = 5000;
};

// What new sessions start with. Worst case for one request: connect + send + receive for
// HttpSendRequestW, then receive for each InternetQueryDataAvailable or InternetReadFile.
// Tests shorten it to keep a silent server quick.
Timeouts& DefaultTimeouts();

}  // namespace platform::inet
