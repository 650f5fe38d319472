/*
 * Shows the modal account dialog and turns what was typed into an AccountChoice. EditAccount puts
 * a DialogState on its own stack and passes its address through DialogBoxParamW. AccountProc
 * stores that address in the window's DWL_USER slot on WM_INITDIALOG and fills the fields from the
 * current account. It hands every other message to the soft-key handler along with Accept. Accept
 * validates the fields and writes the choice into the same state, which EditAccount returns only
 * when the dialog ends with IDOK.
 */
#include "account/account_dialog.h"

#include <string>

#include "AccountPreferences.h"
#include "ContactFields.h"
#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/password_prompt.h"
#include "account/soft_key_dialog.h"
#include "oscar/sign_on.h"
#include "platform/host_port.h"
#include "platform/utf.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr int kMaxUinLength = 10;
constexpr int kMaxHostLength = 253;
constexpr int kMaxPortLength = 5;

// Lives on EditAccount's stack; the modal loop keeps it alive for as long as the dialog can reach
// it through DWL_USER.
struct DialogState {
    Account current;
    AccountChoice choice;
};

DialogState* State(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongW(dialog, DWL_USER));
}

std::u16string FieldText(HWND dialog, int id) {
    // Every field is read with the host's limit, the largest of the three, so a UIN or port is
    // never cut short.
    return DialogFieldText(dialog, id, kMaxHostLength);
}

bool Refuse(HWND dialog, int field, ProtocolTextId why) {
    return RefuseField(dialog, field, why, kAccountDialogTitle);
}

bool Accept(HWND dialog) {
    DialogState* state = State(dialog);
    // Starts from the current account so that members the dialog does not show, such as the
    // nickname, carry over.
    Account account = state->current;
    account.uin = FieldText(dialog, kUinEdit);
    if (!IsValidUin(account.uin)) {
        return Refuse(dialog, kUinEdit, kBadUinText);
    }
    const std::u16string host = FieldText(dialog, kServerEdit);
    const std::u16string port = FieldText(dialog, kPortEdit);
    if (host.empty() && !port.empty()) {
        return Refuse(dialog, kServerEdit, kPortWithoutServerText);
    }
    // Host "example.org" with port "5190" gives "example.org:5190"; a host alone is kept bare;
    // both fields empty give an empty server.
    account.server = host.empty() || port.empty() ? host : host + u":" + port;
    if (!IsValidServer(account.server)) {
        return Refuse(dialog, host.empty() ? kPortEdit : kServerEdit, kBadServerText);
    }
    account.rememberPassword = IsDlgButtonChecked(dialog, kRememberCheck) == BST_CHECKED;
    // Set only once every check has passed, so a refused OK leaves the earlier choice untouched.
    state->choice = {account, DigestOfField(dialog, kPasswordEdit)};
    return true;
}

void SetTexts(HWND dialog) {
    SetWindowTextW(dialog, ProtocolText(kAccountDialogTitle));
    SetDlgItemTextW(dialog, kUinLabel, ProtocolText(kUinFieldLabel));
    SetDlgItemTextW(dialog, kPasswordLabel, ProtocolText(kPasswordFieldLabel));
    SetDlgItemTextW(dialog, kServerLabel, ProtocolText(kServerFieldLabel));
    SetDlgItemTextW(dialog, kRememberCheck, ProtocolText(kRememberPasswordText));
}

void Fill(HWND dialog, const Account& account) {
    SetDlgItemTextW(dialog, kUinEdit, account.uin.c_str());
    // When the stored server does not parse, both server fields stay empty.
    const auto server =
        platform::inet::ParseHostPort(platform::ToUtf8(account.server), oscar::kDefaultPort);
    if (server) {
        SetDlgItemTextW(dialog, kServerEdit, platform::ToUtf16(server->first).c_str());
        SetDlgItemInt(dialog, kPortEdit, server->second, FALSE);
    }
    CheckDlgButton(dialog, kRememberCheck, account.rememberPassword ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(dialog, kUinEdit, EM_LIMITTEXT, kMaxUinLength, 0);
    SendDlgItemMessageW(dialog, kServerEdit, EM_LIMITTEXT, kMaxHostLength, 0);
    SendDlgItemMessageW(dialog, kPortEdit, EM_LIMITTEXT, kMaxPortLength, 0);
}

INT_PTR CALLBACK AccountProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<DialogState*>(lParam);
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            SetTexts(dialog);
            Fill(dialog, state->current);
            return TRUE;  // the first field gets the focus
        }
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<AccountChoice> EditAccount(HWND owner, const Account& current) {
    DialogState state;
    state.current = current;
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kAccountDialog),
                                           owner, AccountProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.choice;
}

}  // namespace protocol::account
