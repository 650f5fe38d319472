// Opening a contact's conversation from the main window.
#pragma once

#include "win32/types.h"

class CCLItem;

namespace nuv {

// Shows `contact`'s conversation (opening it if needed) with the own label of its
// protocol; returns when the conversation window ends. The contact must have a protocol.
void OpenConversationWith(HWND mainWindow, CCLItem* contact);

}  // namespace nuv
