/*
 * Shows the away-message dialog and returns the edited text and ask flag. AskAwayText copies the
 * current choice into a DialogState on its stack, and AwayTextProc fills the controls from it on
 * WM_INITDIALOG. Accept overwrites the copy's choice in place. The caller's choice is never
 * touched, and the copy comes back only when the dialog ends with IDOK.
 */
#include "account/away_text_dialog.h"

#include "AutomaticAnswers.h"
#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/soft_key_dialog.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

struct DialogState {
    std::u16string title;
    AwayTextChoice choice;
};

DialogState* State(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongW(dialog, DWL_USER));
}

bool Accept(HWND dialog) {
    AwayTextChoice& choice = State(dialog)->choice;
    // Read with the same limit the edit control is given, then cleaned; Accept refuses nothing, so
    // any text, empty included, is taken.
    choice.text =
        CleanAwayText(DialogFieldText(dialog, kAwayTextEdit, static_cast<int>(kMaxAwayTextLength)));
    choice.ask = IsDlgButtonChecked(dialog, kAskAwayTextCheck) == BST_CHECKED;
    return true;
}

INT_PTR CALLBACK AwayTextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<DialogState*>(lParam);
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            SetWindowTextW(dialog, state->title.c_str());
            SetDlgItemTextW(dialog, kAwayTextLabel, ProtocolText(kOwnAwayTextLabel));
            SetDlgItemTextW(dialog, kAwayTextEdit, state->choice.text.c_str());
            SendDlgItemMessageW(dialog, kAwayTextEdit, EM_LIMITTEXT, kMaxAwayTextLength, 0);
            SetDlgItemTextW(dialog, kAskAwayTextCheck, ProtocolText(kAskAwayTextText));
            CheckDlgButton(dialog, kAskAwayTextCheck,
                           state->choice.ask ? BST_CHECKED : BST_UNCHECKED);
            return TRUE;
        }
        case WM_COMMAND:
            // The kept text is selected when the field gets the focus, so typing replaces it
            // whole.
            if (SelectFilledFieldOnFocus(dialog, wParam, {kAwayTextEdit})) {
                return TRUE;
            }
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<AwayTextChoice> AskAwayText(HWND owner, const std::u16string& title,
                                          const AwayTextChoice& current) {
    DialogState state{title, current};
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kAwayTextDialog),
                                           owner, AwayTextProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.choice;
}

}  // namespace protocol::account
