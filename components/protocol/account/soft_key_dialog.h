// What the library's dialogs share: full screen below the navigation bar, "OK" and "Cancel"
// on the soft keys, and the Back key deleting in a text field and cancelling elsewhere.
#pragma once

#include <initializer_list>
#include <string>

#include "ProtocolTexts.h"
#include "win32/types.h"

namespace protocol::account {

// In WM_INITDIALOG: the full-screen page and its soft-key bar.
void SetUpSoftKeyDialog(HWND dialog);
// Handles the soft keys and Back: ends the dialog with IDOK when `accept` agrees, or with
// IDCANCEL; Back in a text field deletes there instead. On WM_DESTROY, destroys the
// soft-key bar with the dialog. True when the message was one of these.
bool HandleSoftKeyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          bool (*accept)(HWND dialog));

// In WM_COMMAND: when one of `fields` (text fields that come filled in) gets the focus, its
// text is selected whole, so that typing replaces it. True when the message was that.
bool SelectFilledFieldOnFocus(HWND dialog, WPARAM wParam, std::initializer_list<int> fields);

// The text of the dialog's field `id`, at most `longest` characters of it.
std::u16string DialogFieldText(HWND dialog, int id, int longest);
// Tells the user `why` the dialog cannot take what it holds, in a box with the dialog's
// `title`, and gives the focus to `field`, the one to mend. False, for the accept test.
bool RefuseField(HWND dialog, int field, ProtocolTextId why, ProtocolTextId title);

}  // namespace protocol::account
