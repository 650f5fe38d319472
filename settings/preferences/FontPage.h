// The font page: the face and size of the contact list's or the conversations' font, with
// a sample. OK stores the choice and hands it at once to the windows that draw in it.
#pragma once

#include "FontReceivers.h"
#include "win32/types.h"

namespace nuv {

enum class FontPageMode {
    kContactList = 1,
    kConversations = 2,
};

// Returns 1 after OK, 2 after Back.
INT_PTR RunFontPage(FontPageMode mode, const FontReceivers& receivers, HWND owner);

}  // namespace nuv
