/*
 * A list menu of preference pages. The constructor adds one item per page with its command id,
 * nesting the three chat pages under a popup item. OnSelect runs the page that matches the chosen
 * id: the two font ids go to RunFontPage with the receivers kept from construction, and any other
 * id is looked up through FindSettingPage. The list takes focus back once a page closes.
 */
#include "CPreferencesDlg.h"

#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "FontPage.h"
#include "SettingPageDialog.h"
#include "StringIds.h"
#include "win32/windows.h"

using nuv::FontPageMode;

namespace {

CString Text(UINT id) {
    return CLocalizationManager::GetString(id);
}

}  // namespace

CPreferencesDlg::CPreferencesDlg(nuv::FontReceivers fontReceivers)
    : CListMenu(Text(nuv::kSettingsText)), fontReceivers_(std::move(fontReceivers)) {
    AddItem(Text(nuv::kContactListFontEntryText), nuv::kContactListFontPageCommand);
    AddPopupItem(
        Text(nuv::kChatEntryText),
        {new CListMenuItem(Text(nuv::kChatFontEntryText), nuv::kChatFontPageCommand, this),
         new CListMenuItem(Text(nuv::kSendingPageEntryText), nuv::kSendingPageCommand, this),
         new CListMenuItem(Text(nuv::kMessagesPageEntryText), nuv::kMessagesPageCommand, this)});
    AddItem(Text(nuv::kSmileyPageEntryText), nuv::kSmileyPageCommand);
    AddItem(Text(nuv::kHistoryPageEntryText), nuv::kHistoryPageCommand);
    AddItem(Text(nuv::kSoundPageEntryText), nuv::kSoundPageCommand);
    AddItem(Text(nuv::kLanguagePageEntryText), nuv::kLanguagePageCommand);
}

CPreferencesDlg::~CPreferencesDlg() {
    // A soft-key bar still held in pageMenuBar_ is destroyed together with the list.
    if (pageMenuBar_ != nullptr) {
        DestroyWindow(pageMenuBar_);
    }
}

void CPreferencesDlg::OnSelect(CListMenuItem* item) {
    if (item == nullptr) {
        return;
    }
    HWND list = GetHWND();
    if (item->id == nuv::kContactListFontPageCommand) {
        RunFontPage(FontPageMode::kContactList, fontReceivers_, list);
    } else if (item->id == nuv::kChatFontPageCommand) {
        RunFontPage(FontPageMode::kConversations, fontReceivers_, list);
    } else if (const nuv::SettingPage* page = nuv::FindSettingPage(item->id)) {
        RunSettingPage(*page, list, pageMenuBar_);
    } else {
        return;
    }
    // Focus goes back to the list however the page was left, stored or abandoned.
    SetFocus();
}
