/*
 * Gives the library's dialogs a shared shape and key handling. SetUpSoftKeyDialog, called in
 * WM_INITDIALOG, makes the dialog full screen, creates the OK/Cancel bar and routes Back to the
 * dialog as WM_HOTKEY. Each dialog procedure then passes its messages to HandleSoftKeyMessage.
 * That handler ends the dialog on OK when the accept callback agrees, cancels on Cancel or on Back
 * outside a text field, and destroys the bar on WM_DESTROY. The other helpers read a field with a
 * length bound, select a prefilled field on focus and refuse a field with a message.
 */
#include "account/soft_key_dialog.h"

#include <algorithm>
#include <utility>

#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "win32/aygshell.h"
#include "win32/commctrl.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

// A control that answers WM_GETDLGCODE with DLGC_HASSETSEL takes text selection, which is how an
// edit field is told from buttons and lists.
bool InTextField() {
    HWND focus = GetFocus();
    return focus != nullptr && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
}

}  // namespace

void SetUpSoftKeyDialog(HWND dialog) {
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dialog;
    // Fills the screen and lowers the input panel when the dialog opens.
    init.dwFlags = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
    SHInitDialog(&init);

    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = dialog;
    bar.nToolBarId = kOkCancelMenuBar;
    bar.hInstRes = LibraryInstance();
    // Without a bar, the button texts and the Back override are skipped; the dialog still runs.
    if (!SHCreateMenuBar(&bar)) {
        return;
    }
    for (const auto& [command, text] :
         {std::pair{IDOK, ProtocolText(kOkText)}, std::pair{IDCANCEL, ProtocolText(kCancelText)}}) {
        TBBUTTONINFOW button{};
        button.cbSize = sizeof(button);
        button.dwMask = TBIF_TEXT;
        button.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
        SendMessageW(bar.hwndMB, TB_SETBUTTONINFO, command, reinterpret_cast<LPARAM>(&button));
    }
    // Back comes here: it deletes in a text field and cancels elsewhere.
    SendMessageW(bar.hwndMB, SHCMBM_OVERRIDEKEY, VK_ESCAPE,
                 MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY));
}

bool SelectFilledFieldOnFocus(HWND dialog, WPARAM wParam, std::initializer_list<int> fields) {
    const int field = LOWORD(wParam);
    // Only EN_SETFOCUS from a listed field counts; other WM_COMMANDs are left for the soft-key
    // handler.
    if (HIWORD(wParam) != EN_SETFOCUS ||
        std::find(fields.begin(), fields.end(), field) == fields.end()) {
        return false;
    }
    // Selection from 0 to −1 covers the whole text.
    SendDlgItemMessageW(dialog, field, EM_SETSEL, 0, -1);
    return true;
}

bool HandleSoftKeyMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          bool (*accept)(HWND dialog)) {
    if (message == WM_HOTKEY) {
        // For WM_HOTKEY, the low word of lParam holds the modifiers and the high word the virtual
        // key.
        const auto modifiers = LOWORD(static_cast<DWORD_PTR>(lParam));
        if (HIWORD(static_cast<DWORD_PTR>(lParam)) != VK_ESCAPE) {
            // Hot keys other than Back are reported handled and do nothing.
            return true;
        }
        if (InTextField()) {
            // As on the handheld, Back in a text field deletes the character before the caret.
            SHSendBackToFocusWindow(message, wParam, lParam);
        } else if (!(modifiers & MOD_KEYUP)) {
            EndDialog(dialog, IDCANCEL);
        }
        return true;
    }
    if (message == WM_DESTROY) {
        // The soft-key bar goes with the dialog it was made for.
        if (HWND bar = SHFindMenuBar(dialog)) {
            DestroyWindow(bar);
        }
        return true;
    }
    // Other messages return false, so the dialog procedure returns FALSE and the dialog manager
    // handles them.
    if (message != WM_COMMAND) {
        return false;
    }
    switch (LOWORD(wParam)) {
        case IDOK:
            // A refused accept leaves the dialog open; the message still counts as handled.
            if (accept(dialog)) {
                EndDialog(dialog, IDOK);
            }
            return true;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

std::u16string DialogFieldText(HWND dialog, int id, int longest) {
    // One slot more than `longest` for the terminator. GetDlgItemTextW returns the count without
    // it, so for "Ann" with longest 64 the 65-character buffer is cut to 3.
    std::u16string text(static_cast<std::size_t>(longest) + 1, u'\0');
    const UINT length = GetDlgItemTextW(dialog, id, text.data(), longest + 1);
    text.resize(length);
    return text;
}

bool RefuseField(HWND dialog, int field, ProtocolTextId why, ProtocolTextId title) {
    MessageBoxW(dialog, ProtocolText(why), ProtocolText(title), MB_OK | MB_ICONEXCLAMATION);
    // After the box closes, the focus goes back to the field to mend.
    SetFocus(GetDlgItem(dialog, field));
    return false;
}

}  // namespace protocol::account
