/*
 * Asks for a password in a modal dialog and hands back only its digest. AskPassword passes a
 * PromptState holding the account through DialogBoxParamW, and PromptProc stores it in DWL_USER
 * and builds the prompt from the account. On OK, Accept digests the field through DigestOfField,
 * and the shared soft-key handler ends the dialog only when a digest came out. DigestOfField is
 * public so other dialogs can digest their own password fields the same way.
 */
#include "account/password_prompt.h"

#include <algorithm>
#include <array>

#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/soft_key_dialog.h"
#include "platform/utf.h"
#include "oscar/sign_on.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

// Limits typing and sizes the read buffer in DigestOfField: 64 characters plus the terminator.
constexpr int kMaxPasswordLength = 64;

struct PromptState {
    const Account* account = nullptr;
    // Set by Accept on each OK; it stays empty for an empty field, which keeps the dialog open.
    std::optional<PasswordDigest> digest;
};

PromptState* State(HWND dialog) {
    return reinterpret_cast<PromptState*>(GetWindowLongW(dialog, DWL_USER));
}

bool Accept(HWND dialog) {
    PromptState* state = State(dialog);
    state->digest = DigestOfField(dialog, kPasswordEdit);
    return state->digest.has_value();
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<PromptState*>(lParam);
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            // The prompt text, then the UIN, then the on-server text and server only when a server
            // is set, then a colon.
            CString prompt = ProtocolText(kPasswordPromptText) + state->account->uin.c_str();
            if (!state->account->server.empty()) {
                prompt += ProtocolText(kOnServerText) + state->account->server.c_str();
            }
            prompt += u":";
            SetDlgItemTextW(dialog, kPromptText, prompt);
            SendDlgItemMessageW(dialog, kPasswordEdit, EM_LIMITTEXT, kMaxPasswordLength, 0);
            SetFocus(GetDlgItem(dialog, kPasswordEdit));
            // FALSE from WM_INITDIALOG keeps the focus given to the password field instead of
            // letting the dialog manager pick one.
            return FALSE;  // the focus is set
        }
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<PasswordDigest> DigestOfField(HWND dialog, int id) {
    // 65 WCHARs let GetDlgItemTextW return up to 64 characters and still add its terminator.
    std::array<WCHAR, kMaxPasswordLength + 1> text{};
    const UINT length = GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size()));
    std::optional<PasswordDigest> digest;
    // An empty field gives nullopt, so OK leaves the dialog open without a message.
    if (length > 0) {
        std::string utf8 = platform::ToUtf8(std::u16string_view(text.data(), length));
        digest = oscar::DigestOfPassword(utf8);
        // The UTF-8 copy is overwritten before it is freed, and the read buffer is zeroed below on
        // every path.
        std::fill(utf8.begin(), utf8.end(), '\0');
    }
    text.fill(0);
    return digest;
}

std::optional<PasswordDigest> AskPassword(HWND owner, const Account& account) {
    PromptState state;
    state.account = &account;
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kPasswordDialog),
                                           owner, PromptProc, reinterpret_cast<LPARAM>(&state));
    // The digest is returned only when the dialog ended with IDOK.
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.digest;
}

}  // namespace protocol::account
