// The private window messages that the program's windows send one another. The values are
// above every system message, and one of them is the protocol library's own.
#pragma once

#include "ConnectionEvent.h"
#include "win32/types.h"

namespace nuv {

// To the main window: rebuild the soft-key menu bar for the contact list's selected row.
inline constexpr UINT MSG_REBUILD_MENUBAR = 1000001;
// To the main window: the conversation of the CCLItem in wParam is now on screen. lParam is
// kChosenInStrip when the user chose it in the conversation window's contact strip, else 0.
inline constexpr UINT MSG_CONVERSATION_SHOWN = 1000002;
inline constexpr LPARAM kChosenInStrip = 1;
// To the main window, sent by the protocol library: wParam is protocol::kConnectionFailed or
// protocol::kConnectionEstablished.
inline constexpr UINT MSG_CONNECTION_EVENT = protocol::kConnectionEventMessage;
// To the main window, from the notification-area icon: lParam is the mouse message.
inline constexpr UINT MSG_TRAY_ICON = 1000004;

}  // namespace nuv
