/*
 * Opens the contact's conversation in the chat dialog, then shows it over the main window under
 * its protocol's own label.
 */
#include "OpenConversation.h"

#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ProcessObjects.h"

namespace nuv {

void OpenConversationWith(HWND mainWindow, CCLItem* contact) {
    CChatDlg& chat = Objects().chat;
    chat.OpenConversation(contact);
    chat.ShowConversation(mainWindow, contact, contact->GetProtocol()->GetOwnLabel());
}

}  // namespace nuv
