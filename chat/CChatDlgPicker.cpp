// The smiley picker takes the message list's place; the input box and the strip wait.
#include "CChatDlg.h"
#include "win32/user.h"

namespace nuv {

void CChatDlg::EnterPickerMode() {
    pickerMode_ = 1;
    EnableWindow(contactStrip_.GetWindow(), FALSE);
    inputBox_.Enable(FALSE);
    messageList_.Show(0);
    SetupPickerMenuBar();
    smileyPicker_.Enable(TRUE);
    smileyPicker_.Show(TRUE);
    smileyPicker_.SetFocus();
}

void CChatDlg::LeavePickerMode(bool insert) {
    messageList_.Show(1);
    smileyPicker_.Enable(FALSE);
    smileyPicker_.Show(FALSE);
    pickerMode_ = 0;
    SetupChatMenuBar();
    EnableWindow(contactStrip_.GetWindow(), TRUE);
    inputBox_.Enable(TRUE);
    inputBox_.SetFocus();
    if (insert && smileyPicker_.GetImagesCount() > 0) {
        inputBox_.InsertGIF(smileyPicker_.GetCurrentItemFileName(),
                            smileyPicker_.GetCurrentItemAlias());
    }
}

}  // namespace nuv
