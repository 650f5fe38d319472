// The two soft-key rows of the conversation window: Send and Menu while writing, Back and
// Select while picking a smiley. Every text comes from the language file.
#include "CChatDlg.h"
#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "SmileyTable.h"
#include "SoftKeyBar.h"
#include "StringIds.h"
#include "win32/aygshell.h"
#include "win32/kernel.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace nuv {

namespace {

struct Label {
    UINT command;
    UINT text;
};

constexpr Label kChatSoftKeys[] = {{kSendCommand, kSendText}, {kChatMenuSoftKey, kChatMenuText}};
constexpr Label kChatPopupItems[] = {{kSmileCommand, kSmileText},
                                     {kBackCommand, kChatBackText},
                                     {kCloseChatCommand, kCloseChatText},
                                     {kChatHistoryCommand, kChatHistoryText}};
constexpr Label kPickerSoftKeys[] = {{kBackCommand, kSmileyPickerBackText},
                                     {kSelectSmileyCommand, kSelectSmileyText}};
constexpr int kChatPopupFallbackPosition = 1;

}  // namespace

HWND CChatDlg::ReplaceMenuBar(UINT record) {
    if (menuBar_ != nullptr) {
        DestroyWindow(menuBar_);
    }
    menuBar_ = CreateSoftKeyBar(window_, record);
    if (menuBar_ != nullptr) {
        // Back is handed to the focused control (it deletes in the input box) instead of
        // closing the window.
        KeepBackKey(menuBar_);
    }
    return menuBar_;
}

void CChatDlg::SetupChatMenuBar() {
    ShowChatTitle();
    if (ReplaceMenuBar(kChatMenuBar) == nullptr) {
        return;
    }
    for (const Label& key : kChatSoftKeys) {
        SetSoftKeyText(menuBar_, key.command, CLocalizationManager::GetString(key.text));
    }
    HMENU popup = PopupOfSoftKey(menuBar_, kChatMenuSoftKey, kChatPopupFallbackPosition);
    for (const Label& item : kChatPopupItems) {
        SetMenuItemText(popup, item.command, CLocalizationManager::GetString(item.text));
    }
    if (GetSmileyTable().Entries().empty()) {
        EnableMenuItem(popup, kSmileCommand, MF_BYCOMMAND | MF_GRAYED);
    }
}

void CChatDlg::SetupPickerMenuBar() {
    SetWindowTextW(window_, CLocalizationManager::GetString(kSmileyPickerTitleText));
    if (ReplaceMenuBar(kSmileyPickerMenuBar) == nullptr) {
        return;
    }
    for (const Label& key : kPickerSoftKeys) {
        SetSoftKeyText(menuBar_, key.command, CLocalizationManager::GetString(key.text));
    }
}

}  // namespace nuv
