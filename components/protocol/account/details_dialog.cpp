/*
 * Edits a copy of the user's details in a modal dialog. The UserDetails copy itself is the
 * dialog's state: EditOwnDetails passes its address, and DetailsProc stores it in DWL_USER. Both
 * SetUp and Accept walk kFields, so one table row ties together an edit, its label, its text and
 * the member it shows. Members outside the table come back unchanged.
 */
#include "account/details_dialog.h"

#include "ContactFields.h"
#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/soft_key_dialog.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr int kMaxFieldLength = static_cast<int>(kMaxDetailsFieldUnits);
constexpr int kMaxAboutLength = static_cast<int>(kMaxAboutUnits);

// value points to the UserDetails member that the edit control shows and sets.
struct Field {
    WORD edit;
    WORD label;
    ProtocolTextId text;
    std::u16string UserDetails::*value;
};

constexpr Field kFields[] = {
    {kNicknameEdit, kNicknameLabel, ProtocolTextId::kNicknameLabel, &UserDetails::nickname},
    {kFirstNameEdit, kFirstNameLabel, ProtocolTextId::kFirstNameLabel, &UserDetails::firstName},
    {kLastNameEdit, kLastNameLabel, ProtocolTextId::kLastNameLabel, &UserDetails::lastName},
    {kEmailEdit, kEmailLabel, ProtocolTextId::kEmailLabel, &UserDetails::email},
    {kCityEdit, kCityLabel, ProtocolTextId::kCityLabel, &UserDetails::city},
    {kAboutEdit, kAboutLabel, ProtocolTextId::kAboutLabel, &UserDetails::about},
};

UserDetails* State(HWND dialog) {
    return reinterpret_cast<UserDetails*>(GetWindowLongW(dialog, DWL_USER));
}

bool Accept(HWND dialog) {
    // Works on a copy so that a refused e-mail leaves the state as it was filled.
    UserDetails edited = *State(dialog);
    for (const Field& field : kFields) {
        // Each field is read with the About limit, the largest, so the shorter fields lose
        // nothing.
        const std::u16string text = DialogFieldText(dialog, field.edit, kMaxAboutLength);
        edited.*field.value =
            field.edit == kAboutEdit ? CleanMessage(text) : CleanName(text).value_or(u"");
    }
    // An empty e-mail is allowed; only a non-empty one must look like an address.
    if (!edited.email.empty() && !IsPlausibleEmail(edited.email)) {
        return RefuseField(dialog, kEmailEdit, kBadEmailText, kEditDetailsTitle);
    }
    *State(dialog) = std::move(edited);
    return true;
}

void SetUp(HWND dialog, const UserDetails& current) {
    SetWindowTextW(dialog, ProtocolText(kEditDetailsTitle));
    for (const Field& field : kFields) {
        SetDlgItemTextW(dialog, field.label, ProtocolText(field.text));
        SetDlgItemTextW(dialog, field.edit, (current.*field.value).c_str());
        // About may hold 1000 units and each other field 100, the limits from UserDetails.h.
        SendDlgItemMessageW(dialog, field.edit, EM_LIMITTEXT,
                            field.edit == kAboutEdit ? kMaxAboutLength : kMaxFieldLength, 0);
    }
}

INT_PTR CALLBACK DetailsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            SetUp(dialog, *reinterpret_cast<UserDetails*>(lParam));
            return TRUE;  // the nickname field gets the focus
        case WM_COMMAND:
            // Any field may start filled in, so each selects its text on focus and typing replaces
            // it.
            if (SelectFilledFieldOnFocus(dialog, wParam,
                                         {kNicknameEdit, kFirstNameEdit, kLastNameEdit, kEmailEdit,
                                          kCityEdit, kAboutEdit})) {
                return TRUE;
            }
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<UserDetails> EditOwnDetails(HWND owner, const UserDetails& current) {
    UserDetails state = current;
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kDetailsDialog),
                                           owner, DetailsProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return std::nullopt;
    }
    return state;
}

}  // namespace protocol::account
