// Reading and setting a dialog's controls by id.
#include <string>

#include "dialog/dialog_state.h"
#include "win32/dialog.h"
#include "win32/kernel.h"
#include "win32/user.h"

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr && SetWindowTextW(control, text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        // A missing control still leaves an empty string in any usable buffer.
        if (text != nullptr && maxCount > 0) {
            text[0] = 0;
        }
        return 0;
    }
    const int copied = GetWindowTextW(control, text, maxCount);
    return copied > 0 ? static_cast<UINT>(copied) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    // Digits and '-' are ASCII, so widening each char gives the UTF-16 text.
    return SetDlgItemTextW(dialog, id, std::u16string(digits.begin(), digits.end()).c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Thirty-two characters hold any 32-bit number with its sign; longer text is cut, and the cut
    // text is parsed.
    WCHAR buffer[32] = {};
    const UINT length = GetDlgItemTextW(dialog, id, buffer, 32);
    std::u16string_view text(buffer, length);
    // Only leading spaces are skipped; any other non-digit, a trailing space included, fails the
    // parse.
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    const bool negative = isSigned && !text.empty() && text.front() == u'-';
    if (negative) {
        text.remove_prefix(1);
    }
    unsigned long long value = 0;
    bool ok = !text.empty();
    for (char16_t ch : text) {
        // Checking before each digit stops the value once it passes 0xFFFFFFFF, so it cannot
        // overflow 64 bits.
        if (ch < u'0' || ch > u'9' || value > 0xFFFFFFFFull) {
            ok = false;
            break;
        }
        value = value * 10 + static_cast<unsigned>(ch - u'0');
    }
    // Signed limits are 2147483647, or 2147483648 when negative, so "-2147483648" is accepted;
    // unsigned allows 4294967295.
    ok = ok && value <= (isSigned ? 0x7FFFFFFFull + (negative ? 1 : 0) : 0xFFFFFFFFull);
    if (translated != nullptr) {
        *translated = ok ? TRUE : FALSE;
    }
    if (!ok) {
        return 0;
    }
    // The negation is done in unsigned arithmetic: "-5" gives 0 - 5, which becomes 0xFFFFFFFB.
    return negative ? static_cast<UINT>(0 - value) : static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        return FALSE;
    }
    SendMessageW(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    return control == nullptr ? 0 : static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    // Each id in the range that exists is set, missing ids are skipped, and the result is always
    // TRUE.
    for (int id = first; id <= last; ++id) {
        if (HWND control = GetDlgItem(dialog, id)) {
            SendMessageW(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    const platform::dialog::DialogState* state = platform::dialog::FindDialogState(dialog);
    if (state == nullptr || rect == nullptr) {
        return FALSE;
    }
    // Each corner is converted as a point of zero size, so right and bottom scale exactly like
    // left and top.
    const RECT corner = platform::dialog::ToPixels(state->units, rect->left, rect->top, 0, 0);
    const RECT far = platform::dialog::ToPixels(state->units, rect->right, rect->bottom, 0, 0);
    *rect = {corner.left, corner.top, far.left, far.top};
    return TRUE;
}
