/*
 * Asks for a contact to add in a modal dialog and returns it as a NewContact. AskNewContact keeps
 * the starting group, a pointer to the caller's refusal check and the result in a DialogState on
 * its stack. That state's address reaches AddContactProc through DialogBoxParamW and then lives in
 * DWL_USER. Accept cleans and checks the fields in turn and asks the refusal check last. It stores
 * the contact only when all of them agree.
 */
#include "account/add_contact_dialog.h"

#include "ContactFields.h"
#include "ProtocolTexts.h"
#include "account/library_resources.h"
#include "account/soft_key_dialog.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace protocol::account {

namespace {

constexpr int kMaxUinLength = 10;
constexpr int kMaxNameLength = 64;
constexpr int kMaxReasonLength = 200;

struct DialogState {
    std::u16string group;
    // Set by AskNewContact from its reference argument before the dialog opens, so Accept can call
    // it for as long as the dialog lives.
    const ContactRefusal* refusal = nullptr;
    NewContact choice;
};

DialogState* State(HWND dialog) {
    return reinterpret_cast<DialogState*>(GetWindowLongW(dialog, DWL_USER));
}

std::u16string FieldText(HWND dialog, int id) {
    // Read with the reason's limit, the largest of the four, so no field is cut short.
    return DialogFieldText(dialog, id, kMaxReasonLength);
}

bool Refuse(HWND dialog, int field, UINT why) {
    return RefuseField(dialog, field, static_cast<ProtocolTextId>(why), kAddContactTitle);
}

bool Accept(HWND dialog) {
    DialogState* state = State(dialog);
    NewContact contact;
    contact.uin = FieldText(dialog, kUinEdit);
    if (!IsValidUin(contact.uin)) {
        return Refuse(dialog, kUinEdit, kBadUinText);
    }
    // When CleanName gives nothing for the nickname, the contact is listed under its UIN.
    contact.name = CleanName(FieldText(dialog, kNicknameEdit)).value_or(contact.uin);
    const auto group = CleanName(FieldText(dialog, kGroupEdit));
    if (!group) {
        return Refuse(dialog, kGroupEdit, kBadNameText);
    }
    contact.group = *group;
    contact.reason = CleanMessage(FieldText(dialog, kReasonEdit));
    // The caller's check runs only after the fields are valid; the text id it returns is shown
    // against the UIN field.
    if (const auto why = (*state->refusal)(contact)) {
        return Refuse(dialog, kUinEdit, *why);
    }
    state->choice = std::move(contact);
    return true;
}

void SetUp(HWND dialog, const DialogState& state) {
    SetWindowTextW(dialog, ProtocolText(kAddContactTitle));
    SetDlgItemTextW(dialog, kUinLabel, ProtocolText(kUinFieldLabel));
    SetDlgItemTextW(dialog, kNicknameLabel, ProtocolText(kNicknameFieldLabel));
    SetDlgItemTextW(dialog, kGroupLabel, ProtocolText(kGroupFieldLabel));
    SetDlgItemTextW(dialog, kReasonLabel, ProtocolText(kReasonFieldLabel));
    SetDlgItemTextW(dialog, kGroupEdit, state.group.c_str());
    // The reason field starts with the library's default text rather than empty.
    SetDlgItemTextW(dialog, kReasonEdit, ProtocolText(kDefaultReasonText));
    SendDlgItemMessageW(dialog, kUinEdit, EM_LIMITTEXT, kMaxUinLength, 0);
    SendDlgItemMessageW(dialog, kNicknameEdit, EM_LIMITTEXT, kMaxNameLength, 0);
    SendDlgItemMessageW(dialog, kGroupEdit, EM_LIMITTEXT, kMaxNameLength, 0);
    SendDlgItemMessageW(dialog, kReasonEdit, EM_LIMITTEXT, kMaxReasonLength, 0);
}

INT_PTR CALLBACK AddContactProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* state = reinterpret_cast<DialogState*>(lParam);
            SetWindowLongW(dialog, DWL_USER, lParam);
            SetUpSoftKeyDialog(dialog);
            SetUp(dialog, *state);
            return TRUE;  // the UIN field gets the focus
        }
        case WM_COMMAND:
            // The group and reason fields start filled in, so their text is selected on focus and
            // typing replaces it.
            if (SelectFilledFieldOnFocus(dialog, wParam, {kGroupEdit, kReasonEdit})) {
                return TRUE;
            }
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
        default:
            return HandleSoftKeyMessage(dialog, message, wParam, lParam, Accept) ? TRUE : FALSE;
    }
}

}  // namespace

std::optional<NewContact> AskNewContact(HWND owner, const std::u16string& group,
                                        const ContactRefusal& refusal) {
    DialogState state;
    state.group = group;
    state.refusal = &refusal;
    const INT_PTR result = DialogBoxParamW(LibraryInstance(), MAKEINTRESOURCEW(kAddContactDialog),
                                           owner, AddContactProc, reinterpret_cast<LPARAM>(&state));
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.choice;
}

}  // namespace protocol::account
