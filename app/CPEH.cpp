/*
 * Turns protocol library events into updates of the process objects. Each handler traces its name,
 * then forwards the event to the contact list, the conversation window, the status toolbar or the
 * main window's menu bar. Contact deletion and incoming messages rebuild the menu bar only when a
 * conversation disappears or first appears. Deletion releases the library's semaphore only after
 * every object has dropped the contact.
 */
#include "CPEH.h"

#include <utility>

#include "AppGlobals.h"
#include "CCLItem.h"
#include "CLocalizationManager.h"
#include "HistoryStoreReport.h"
#include "MessageSound.h"
#include "ProcessObjects.h"
#include "ProgramMessages.h"
#include "RecordedMessage.h"
#include "StringIds.h"
#include "UpdateTimer.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// The main menu lists the open conversations as it opens; a conversation that comes or goes
// makes the menu bar again, so that a main menu open at the time closes rather than showing
// a list that is no longer true.
void RebuildConversationsSubmenu() {
    SendMessageW(Globals().mainWindow, MSG_REBUILD_MENUBAR, 0, 0);
}

}  // namespace

// A function-local static, constructed on the first call.
CPEH& EventHandler() {
    static CPEH handler;
    return handler;
}

void CPEH::OnLogin(int result) {
    OutputDebugStringW(u"CPEH::OnLogin\n");
    ProcessObjects& objects = Objects();
    // Any nonzero result counts as a failure: a box is shown and the list keeps its not-connected
    // hint.
    if (result != 0) {
        MessageBoxW(objects.appContext.focusWindow,
                    CLocalizationManager::GetString(kLoginFailedText),
                    CLocalizationManager::GetString(kLoginFailedCaption), MB_OK | MB_ICONSTOP);
        return;
    }
    // The hint is cleared before the list is attached, so an empty list no longer reads as not
    // connected.
    objects.contactList.SetEmptyListHint(CString());
    objects.contactList.AttachContactList(&objects.protocol, &objects.protocol.GetContactList());
    // The update timer is considered only after a successful login.
    StartUpdateTimerIfDue();
}

void CPEH::OnLogoff() {
    OutputDebugStringW(u"CPEH::OnLogoff\n");
    Objects().contactList.SetEmptyListHint(CLocalizationManager::GetString(kNotConnectedHint));
}

void CPEH::OnContactLogin(CCLItem* contact) {
    OutputDebugStringW(u"CPEH::OnContactLogin\n");
    Objects().contactList.ContactLogin(contact);
    Objects().chat.ContactChanged(contact);
}

void CPEH::OnContactLogoff(CCLItem* contact) {
    OutputDebugStringW(u"CPEH::OnContactLogoff\n");
    Objects().contactList.ContactLogoff(contact);
    Objects().chat.ContactChanged(contact);
}

void CPEH::OnContactAdd(CCLItem* contact) {
    OutputDebugStringW(u"CPEH::OnContactAdd\n");
    Objects().contactList.AddContact(contact);
}

void CPEH::OnContactUpdate(CCLItem* contact) {
    OutputDebugStringW(u"CPEH::OnContactUpdate\n");
    Objects().contactList.UpdateContact(contact);
    Objects().chat.ContactChanged(contact);
}

void CPEH::OnContactDelete(CCLItem* contact, HANDLE semaphore) {
    OutputDebugStringW(u"CPEH::OnContactDelete\n");
    ProcessObjects& objects = Objects();
    // Checked before RemoveConversation, so the menu is rebuilt only when a conversation really
    // went away.
    const bool hadConversation = objects.chat.FindState(contact) != nullptr;
    objects.chat.RemoveConversation(contact);
    // The toolbar's unread queue must let go too: the library frees the contact once the
    // semaphore is released, and the unread button would open a freed contact.
    objects.statusToolbar.RemoveUnread(contact);
    objects.contactList.DeleteContact(contact);
    if (hadConversation) {
        RebuildConversationsSubmenu();
    }
    // Released last, after the chat, the toolbar and the list have let go of the contact.
    ReleaseSemaphore(semaphore, 1, nullptr);
}

void CPEH::OnGroupAdd(CCLGroup*) {
    OutputDebugStringW(u"CPEH::OnGroupAdd\n");
    Objects().contactList.GroupsChanged();
}

void CPEH::OnGroupUpdate(CCLGroup*) {
    OutputDebugStringW(u"CPEH::OnGroupUpdate\n");
    Objects().contactList.Invalidate();
}

void CPEH::OnGroupDelete(CCLGroup*) {
    OutputDebugStringW(u"CPEH::OnGroupDelete\n");
    Objects().contactList.GroupsChanged();
}

void CPEH::OnReceivMessage(CCLItem* from, DWORD sentUnixTime, CString text) {
    OutputDebugStringW(u"CPEH::OnReceivMessage\n");
    const RecordedMessage message(from, MessageDirection::Received, std::move(text), sentUnixTime);
    ProcessObjects& objects = Objects();
    // Decided before ShowIncomingMessage, which gives the contact a conversation if it had none.
    const bool newConversation = objects.chat.FindState(from) == nullptr;
    objects.chat.ShowIncomingMessage(from, message.GetUnixTime(), message.GetText());
    if (newConversation) {
        RebuildConversationsSubmenu();
    }
    // A message for the conversation on screen is not marked unread in the list or queued on the
    // toolbar.
    if (objects.chat.GetActiveContact() != from) {
        objects.contactList.MessageArrived(from);
        objects.statusToolbar.QueueUnread(from);
    }
    PlayMessageSound();
    // The history store's result goes to ReportHistoryStore, which uses the main window as owner.
    ReportHistoryStore(message.StoreInHistory(&objects.protocol.GetContactList()),
                       Globals().mainWindow);
}

void CPEH::OnMenuChanged() {
    OutputDebugStringW(u"CPEH::OnMenuChanged\n");
    SendMessageW(Globals().mainWindow, MSG_REBUILD_MENUBAR, 0, 0);
    Objects().statusToolbar.RebuildButtons();
}

}  // namespace nuv
