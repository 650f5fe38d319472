// Private messages of the main window.
#pragma once

#include "win32/types.h"

namespace nuv {

constexpr UINT MSG_REBUILD_MENUBAR = 1000001;
constexpr UINT MSG_CONVERSATION_SHOWN = 1000002;
constexpr UINT MSG_CONNECTION_EVENT = 1000003;
constexpr UINT MSG_TRAY_ICON = 1000004;

}  // namespace nuv
