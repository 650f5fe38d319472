// Finding and raising top-level windows of other processes that run on the same device
// root (the second start of the program finds the first).
//
// The first process that creates a top-level window or calls FindWindowW binds an
// abstract unix socket named "nuv-user-" + the FNV-1a hash (hex) of the canonical device
// root path, and answers one request per connection on a background thread:
//   "FIND\n<class>\n<title>\n", each name "=" + UTF-8 text, or "*" for any
//       -> "<hwnd decimal>\n" of the first match in z-order, or "0\n"
//   "FOREGROUND\n<hwnd decimal>\n<1 with owned windows, else 0>\n" -> "OK\n" or "NO\n"
//   "MAIN\n" -> "<hwnd decimal>\n" of the program's main window as published, or "0\n"
// Only peers of the same user are answered or asked (SO_PEERCRED), and a peer gets one
// second to talk. The foreground request runs on the thread that owns the window. Other
// processes on the same root only ask; when the serving process ends, the next one to
// ask takes over.
#pragma once

#include "platform/testing/instance_service.h"
#include "win32/types.h"

namespace platform::user {

// Starts serving this process's windows if no other process serves this device root.
void EnsureInstanceService();
// Asks the serving process of this device root for a matching top-level window; returns a
// local handle standing for it, or null.
HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName);
bool IsRemoteWindow(HWND hwnd);
// The window a second process on this device root brings forward (null: none yet).
void PublishMainWindow(HWND window);
// Asks the serving process of this device root for its published main window; a local
// handle standing for it, or null.
HWND FindRemoteMainWindow();
bool RequestRemoteForeground(HWND remote, bool withOwned);

}  // namespace platform::user
