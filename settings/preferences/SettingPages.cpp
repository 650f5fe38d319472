/*
 * Defines the plain preference pages as a table of SettingPage entries, each keyed by the list
 * command that opens it. The dialog runner calls a page's load once its texts are set, and its
 * store on OK. Loads read through the settings catalogue's getters and stores write through its
 * setters, writing every control's value before reporting. FindSettingPage looks a command up in
 * that table.
 */
#include "SettingPages.h"

#include <array>

#include "CLocalizationManager.h"
#include "CommandIds.h"
#include "ResourceIds.h"
#include "SettingsCatalogue.h"
#include "SettingsFileFormat.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// The longest language name the page stores.
constexpr int kMaxLanguageName = 255;

bool IsChecked(HWND page, WORD control) {
    return IsDlgButtonChecked(page, control) == BST_CHECKED;
}

void Check(HWND page, WORD control, bool checked) {
    CheckDlgButton(page, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first result in argument order that is not kSettingsDone; every write has already
// run, because each result is computed before the call.
int FirstFailure(std::initializer_list<int> results) {
    for (const int result : results) {
        if (result != kSettingsDone) {
            return result;
        }
    }
    return kSettingsDone;
}

// Smileys: one radio per mode; a mode out of range checks none and then stores nothing.
constexpr std::array<WORD, 3> kSmileyRadios = {kAnimatedSmileysRadio, kStaticSmileysRadio,
                                               kTextSmileysRadio};

void LoadSmileys(HWND page) {
    const unsigned mode = ReadSmileyMode();
    // A mode of 3 or more checks no radio, leaving the group as the template made it.
    if (mode < kSmileyRadios.size()) {
        CheckRadioButton(page, kSmileyRadios.front(), kSmileyRadios.back(), kSmileyRadios[mode]);
    }
}

int StoreSmileys(HWND page) {
    // The first checked radio's index becomes the mode; with none checked nothing is written and
    // the page reports done.
    for (std::size_t mode = 0; mode < kSmileyRadios.size(); ++mode) {
        if (IsChecked(page, kSmileyRadios[mode])) {
            return WriteSmileyMode(static_cast<int>(mode));
        }
    }
    return kSettingsDone;
}

void LoadHistory(HWND page) {
    Check(page, kSaveHistoryCheck, ReadSaveHistory() != 0);
    Check(page, kSaveUnlistedHistoryCheck, ReadSaveUnlistedHistory() != 0);
}

int StoreHistory(HWND page) {
    // Both values are written even when the first write fails, so one failure does not cost the
    // other setting.
    const int saved = WriteSaveHistory(IsChecked(page, kSaveHistoryCheck) ? 1 : 0);
    const int unlisted =
        WriteSaveUnlistedHistory(IsChecked(page, kSaveUnlistedHistoryCheck) ? 1 : 0);
    return FirstFailure({saved, unlisted});
}

void LoadSound(HWND page) {
    Check(page, kPlaySoundCheck, ReadPlaySound() != 0);
}

int StoreSound(HWND page) {
    return WritePlaySound(IsChecked(page, kPlaySoundCheck) ? 1 : 0);
}

// Language: the installed languages; the stored name selects the first that begins with
// it, and with none selected nothing is stored.
void LoadLanguage(HWND page) {
    HWND list = GetDlgItem(page, kLanguageList);
    for (const CString& language : CLocalizationManager::GetLanguages()) {
        SendMessageW(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(language)));
    }
    const CString stored = ReadLanguage();
    // Index -1 searches the whole list from the start; when no entry begins with the stored name,
    // nothing is selected.
    SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(stored)));
}

int StoreLanguage(HWND page) {
    HWND list = GetDlgItem(page, kLanguageList);
    const LRESULT selected = SendMessageW(list, CB_GETCURSEL, 0, 0);
    // No selection means the stored name matched no installed language; storing nothing keeps that
    // name as it is.
    if (selected == CB_ERR) {
        return kSettingsDone;
    }
    WCHAR name[kMaxLanguageName + 1] = {};
    // Reads the selected entry's text; a name longer than kMaxLanguageName characters is cut to
    // fit the buffer.
    GetWindowTextW(list, name, kMaxLanguageName + 1);
    return WriteLanguage(CString(name));
}

// Sending: "Double Enter" only means something while "Send by Enter" is on.
void LoadSending(HWND page) {
    const unsigned mode = ReadSendMode();
    // Mode 0 leaves both boxes as the template set them. Mode 1 checks Send by Enter only, mode 2
    // checks both, and any other nonzero mode shows like 1.
    if (mode != 0) {
        Check(page, kSendByEnterCheck, true);
        EnableWindow(GetDlgItem(page, kDoubleEnterCheck), TRUE);
        Check(page, kDoubleEnterCheck, mode == 2);
    }
}

int StoreSending(HWND page) {
    int mode = 0;
    if (IsChecked(page, kSendByEnterCheck)) {
        // Two boxes give three modes: off is 0, Send by Enter is 1, and with Double Enter it is 2;
        // Double Enter alone stores 0.
        mode = IsChecked(page, kDoubleEnterCheck) ? 2 : 1;
    }
    return WriteSendMode(mode);
}

void OnSendingCommand(HWND page, WPARAM wParam) {
    // Only a click on Send by Enter changes whether Double Enter can be used; Double Enter's check
    // mark is kept and counts again once Send by Enter is back on.
    if (LOWORD(wParam) == kSendByEnterCheck && HIWORD(wParam) == BN_CLICKED) {
        EnableWindow(GetDlgItem(page, kDoubleEnterCheck),
                     IsChecked(page, kSendByEnterCheck) ? TRUE : FALSE);
    }
}

void LoadMessages(HWND page) {
    Check(page, kShowDeliveryMarksCheck, ReadShowDeliveryMarks() != 0);
    Check(page, kMarkWaitingConversationsCheck, ReadMarkWaitingConversations() != 0);
    Check(page, kSendTypingCheck, ReadSendTyping() != 0);
    Check(page, kShowMessageTimesCheck, ReadShowMessageTimes() != 0);
}

int StoreMessages(HWND page) {
    const int marks = WriteShowDeliveryMarks(IsChecked(page, kShowDeliveryMarksCheck) ? 1 : 0);
    const int waiting =
        WriteMarkWaitingConversations(IsChecked(page, kMarkWaitingConversationsCheck) ? 1 : 0);
    const int typing = WriteSendTyping(IsChecked(page, kSendTypingCheck) ? 1 : 0);
    const int times = WriteShowMessageTimes(IsChecked(page, kShowMessageTimesCheck) ? 1 : 0);
    return FirstFailure({marks, waiting, typing, times});
}

// Pairs a page with the list command that opens it.
struct ListedPage {
    UINT command;
    SettingPage page;
};

const std::array<ListedPage, 6>& Pages() {
    // Built once on the first call and kept for the program's life, so the pointers
    // FindSettingPage hands out stay valid.
    static const std::array<ListedPage, 6> pages = {{
        {kSmileyPageCommand,
         {kSmileyPageDialog,
          kSmileyPageTitle,
          {{kAnimatedSmileysRadio, kAnimatedSmileysText},
           {kStaticSmileysRadio, kStaticSmileysText},
           {kTextSmileysRadio, kTextSmileysText},
           {kPageNote, kSmileyPageNote}},
          LoadSmileys,
          StoreSmileys,
          nullptr}},
        {kHistoryPageCommand,
         {kHistoryPageDialog,
          kHistoryPageTitle,
          {{kSaveHistoryCheck, kSaveHistoryText},
           {kSaveUnlistedHistoryCheck, kSaveUnlistedHistoryText}},
          LoadHistory,
          StoreHistory,
          nullptr}},
        {kSoundPageCommand,
         {kSoundPageDialog,
          kSoundPageTitle,
          {{kPlaySoundCheck, kPlaySoundText}},
          LoadSound,
          StoreSound,
          nullptr}},
        {kLanguagePageCommand,
         {kLanguagePageDialog,
          kLanguagePageTitle,
          {{kPageNote, kLanguagePageNote}},
          LoadLanguage,
          StoreLanguage,
          nullptr}},
        {kSendingPageCommand,
         {kSendingPageDialog,
          kSendingPageTitle,
          {{kSendByEnterCheck, kSendByEnterText}, {kDoubleEnterCheck, kDoubleEnterText}},
          LoadSending,
          StoreSending,
          OnSendingCommand}},
        {kMessagesPageCommand,
         {kMessagesPageDialog,
          kMessagesPageTitle,
          {{kShowDeliveryMarksCheck, kShowDeliveryMarksText},
           {kMarkWaitingConversationsCheck, kMarkWaitingConversationsText},
           {kSendTypingCheck, kSendTypingText},
           {kShowMessageTimesCheck, kShowMessageTimesText}},
          LoadMessages,
          StoreMessages,
          nullptr}},
    }};
    return pages;
}

}  // namespace

const SettingPage* FindSettingPage(UINT command) {
    // A linear search; the first entry with the command wins.
    for (const ListedPage& listed : Pages()) {
        if (listed.command == command) {
            return &listed.page;
        }
    }
    return nullptr;
}

}  // namespace nuv
