/*
 * Gives the preferences dialog two receivers that pass each chosen font straight to the contact
 * list or the chat dialog, then shows the dialog over the main window.
 */
#include "PreferencesCommand.h"

#include "CPreferencesDlg.h"
#include "ProcessObjects.h"

namespace nuv {

void ShowPreferences(HWND mainWindow) {
    FontReceivers receivers;
    receivers.contactList = [](const FontDescription& font) {
        Objects().contactList.SetFont(font);
    };
    receivers.conversations = [](const FontDescription& font) { Objects().chat.SetChatFont(font); };
    CPreferencesDlg preferences(std::move(receivers));
    preferences.Show(mainWindow);
}

}  // namespace nuv
