/*
 * Runs a modal dialog that edits one name. AskName passes a DialogState on its stack through
 * DialogBoxParamW. NameProc stores that pointer in the window's DWL_USER slot on WM_INITDIALOG,
 * and State reads it back for later messages. The dialog fills its title, label and field from the
 * state, and hands the other messages to the shared soft-key handling with Accept as the OK test.
 * Accept writes the cleaned name to `choice` only when it takes it, so AskName reads `choice` only
 * after an IDOK result.
 */
#include "account/name_dialog.h"

#include "ContactFields.h"
#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/soft_key_dialog.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

// Caps typing through EM_LIMITTEXT and bounds the read in Accept, so whatever can be typed is read
// whole.
constexpr int kMaxNameLength = 64;

struct DialogState {
    UINT titleId = 0;
    UINT labelId = 0;
    std::u16string current;
    std::u16string choice;
};

// Valid only once WM_INITDIALOG has stored the pointer; the state lives in AskName's frame for the
// dialog's whole life.
DialogState* State(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongW(dialog, DWL_USER));
}

// A field that CleanName turns down shows the refusal box under the dialog's own title and keeps
// the dialog open by returning false.
bool Accept(HWND dialog) {
    const auto name = CleanName(DialogFieldText(dialog, kNicknameEdit, kMaxNameLength));
    if (!name) {
        return RefuseField(dialog, kNicknameEdit, kEmptyNameText,
                           static_cast<ProtocolTextId>(State(dialog)->titleId));
    }
    State(dialog)->choice = *name;
    return true;
}

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<DialogState*>(lParam);
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            SetWindowTextW(dialog, ProtocolText(static_cast<ProtocolTextId>(state->titleId)));
            SetDlgItemTextW(dialog, kNicknameLabel,
                            ProtocolText(static_cast<ProtocolTextId>(state->labelId)));
            SetDlgItemTextW(dialog, kNicknameEdit, state->current.c_str());
            SendDlgItemMessageW(dialog, kNicknameEdit, EM_LIMITTEXT, kMaxNameLength, 0);
            return TRUE;
        }
        case WM_COMMAND:
            // The prefilled name is selected on focus before the soft keys see the message, so
            // typing replaces it.
            if (SelectFilledFieldOnFocus(dialog, wParam, {kNicknameEdit})) {
                return TRUE;
            }
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<std::u16string> AskName(HWND owner, UINT titleId, UINT labelId,
                                      const std::u16string& current) {
    DialogState state;
    state.titleId = titleId;
    state.labelId = labelId;
    state.current = current;
    // Blocks until EndDialog: IDOK only after Accept agreed, otherwise IDCANCEL.
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kNameDialog), owner,
                                           NameProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.choice;
}

}  // namespace protocol::account
