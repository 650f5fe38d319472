// How the network's news becomes the contact list's state and the program's events. Runs on
// the user-interface thread only, from the message queue.
#include "CCLGroup.h"
#include "CCLItem.h"
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "ContactListModel.h"
#include "Exhaustive.h"
#include "PasswordStore.h"
#include "ProtocolTexts.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace ev = protocol::network_event;

void CREDAzezovev::Apply(protocol::NetworkEvent event) {
    const auto handle = [this](const auto& e) -> decltype(On(e)) { On(e); };
    static_assert(protocol::kHandlesEveryKind<decltype(handle), protocol::NetworkEvent>,
                  "every kind of network event needs its On overload");
    std::visit(handle, event);
    FreeReleasedContacts();
}

void CREDAzezovev::On(const ev::LoggedIn& event) {
    connecting_ = false;
    reconnection_.Stop();
    unlistedSenders_ = 0;
    droppedMessages_ = 0;
    automaticAnswers_.Reset();
    privacy_.Reset(event.roster.privacy);
    for (auto& gone : model_->Reconcile(event.roster)) {
        DeleteContact(std::move(gone));
    }
    status_ = connectStatus_;
    handler_->OnLogin(0);
    // The program places every contact offline on login; presence follows as events.
    for (CCLItem* contact : model_->Contacts()) {
        if (model_->HoldsContact(contact) && contact->IsOnline()) {
            handler_->OnContactLogin(contact);
        }
    }
    handler_->OnMenuChanged();
    if (HWND main = MainWindow()) {
        SendMessageW(main, protocol::kConnectionEventMessage, protocol::kConnectionEstablished, 0);
    }
    SendPending();
}

void CREDAzezovev::On(const ev::LoginFailed& event) {
    connecting_ = false;
    if (event.reason == ev::LoginRefusal::WrongPassword) {
        // Asked for again at the next login, and no longer offered by itself.
        password_.reset();
        if (protocol::LoadRememberedPassword(CurrentAccount())) {
            protocol::ForgetPassword();
        }
        reconnection_.Stop();
    }
    if (reconnection_.Active()) {
        // A server that refuses logins for a while is given that while.
        reconnection_.ScheduleNext(
            event.reason == ev::LoginRefusal::RateLimited ? protocol::kRefusedLoginsWaitMs : 0);
        handler_->OnMenuChanged();
        return;
    }
    if (event.reason == ev::LoginRefusal::RateLimited) {
        Tell(kRateLimitedText);
    } else {
        handler_->OnLogin(1);
    }
    handler_->OnMenuChanged();
    // Messages written while the login was under way were waiting for it.
    if (!outbox_.Pending(OutboxAccount()).empty()) {
        TellMessagesKept();
    }
}

void CREDAzezovev::On(const ev::LoggedOff&) {
    GoOffline();
}

void CREDAzezovev::On(const ev::ConnectionLost& event) {
    const bool wasOnline = status_ != ContactStatus::Offline;
    if (event.cause == ev::SessionEnd::SignedOnElsewhere) {
        // Connecting again would sign the other place off in turn.
        reconnection_.Stop();
        GoOffline();
        Tell(kSignedOnElsewhereText);
        return;
    }
    if ((wasOnline || reconnection_.Active()) && ReconnectsByItself()) {
        // Decided before going offline, so that the status icon shows it at once.
        reconnection_.ScheduleNext();
        GoOffline();
        if (wasOnline && event.cause == ev::SessionEnd::ServerClosing) {
            Tell(kServerClosingText);
        }
        return;
    }
    GoOffline();
    if (!outbox_.Pending(OutboxAccount()).empty()) {
        TellMessagesKept();
    }
    if (HWND main = MainWindow()) {
        SendMessageW(main, protocol::kConnectionEventMessage, protocol::kConnectionFailed, 0);
    }
}

void CREDAzezovev::GoOffline() {
    if (!connecting_ && status_ == ContactStatus::Offline) {
        return;
    }
    const bool wasConnected = status_ != ContactStatus::Offline;
    connecting_ = false;
    status_ = ContactStatus::Offline;
    if (wasConnected) {
        // Without a connection nobody's presence is known.
        for (CCLItem* contact : model_->Contacts()) {
            // A handler may have let a deleted contact go in the meantime.
            if (model_->HoldsContact(contact) && contact->IsOnline()) {
                contact->SetStatus(ContactStatus::Offline);
                handler_->OnContactLogoff(contact);
            }
        }
        handler_->OnLogoff();
    }
    handler_->OnMenuChanged();
}

CCLItem* CREDAzezovev::ContactNewsAbout(const std::u16string& uin) {
    return Offline() ? nullptr : model_->FindContact(uin);
}

void CREDAzezovev::On(const ev::ContactStatusChanged& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    if (!contact || contact->GetStatus() == event.status) {
        return;
    }
    const bool wasOnline = contact->IsOnline() != 0;
    contact->SetStatus(event.status);
    const bool isOnline = contact->IsOnline() != 0;
    if (!wasOnline && isOnline) {
        handler_->OnContactLogin(contact);
    } else if (wasOnline && !isOnline) {
        handler_->OnContactLogoff(contact);
    } else {
        handler_->OnContactUpdate(contact);
    }
}

void CREDAzezovev::On(const ev::ContactAdded& event) {
    const protocol::RosterContact& entry = event.contact;
    if (Offline() || !protocol::IsContactKey(entry.uin) || !protocol::CleanName(entry.name)) {
        return;
    }
    if (!entry.group.empty() && !model_->FindGroup(entry.group)) {
        handler_->OnGroupAdd(model_->AddGroup(entry.group));
    }
    if (CCLItem* contact = model_->AddContact(entry)) {
        AnnounceNewContact(contact);
    }
}

void CREDAzezovev::On(const ev::ContactRenamed& event) {
    if (CCLItem* contact = ContactNewsAbout(event.uin)) {
        contact->SetName(CString(event.name));
        handler_->OnContactUpdate(contact);
    }
}

void CREDAzezovev::On(const ev::ContactDeleted& event) {
    if (CCLItem* contact = ContactNewsAbout(event.uin)) {
        DeleteContact(model_->Unlist(contact));
    }
}

void CREDAzezovev::On(const ev::GroupAdded& event) {
    if (!Offline() && !model_->FindGroup(event.name)) {
        handler_->OnGroupAdd(model_->AddGroup(event.name));
    }
}

void CREDAzezovev::On(const ev::ContactMoved& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    const auto group = protocol::CleanName(event.group);
    if (!contact || !group) {
        return;
    }
    if (!model_->FindGroup(*group)) {
        handler_->OnGroupAdd(model_->AddGroup(*group));
    }
    model_->Move(contact, *group);
    handler_->OnContactUpdate(contact);
    // The rows moved under the selection, which may be another row's now: its menu too.
    MenusChangeSoon();
}

void CREDAzezovev::On(const ev::GroupRenamed& event) {
    CCLGroup* group = Offline() ? nullptr : model_->FindGroup(event.name);
    const auto newName = protocol::CleanName(event.newName);
    // Two groups of one name would be one group to the list.
    if (!group || !newName || model_->FindGroup(*newName)) {
        return;
    }
    group->SetName(CString(*newName));
    handler_->OnGroupUpdate(group);
}

void CREDAzezovev::On(const ev::GroupDeleted& event) {
    // A group that still holds contacts stays, so that nobody leaves the list unseen.
    CCLGroup* group = Offline() ? nullptr : model_->FindGroup(event.name);
    if (group && model_->RemoveGroup(group)) {
        handler_->OnGroupDelete(group);
    }
}

void CREDAzezovev::On(const ev::ContactNotMoved& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    if (!contact) {
        return;
    }
    Deliver([this, name = contact->GetDisplayName()] {
        MessageBoxW(MainWindow(), ProtocolText(kNotMovedText) + name, u"ICQ",
                    MB_OK | MB_ICONINFORMATION);
    });
}

void CREDAzezovev::On(const ev::MessageReceived& event) {
    if (Offline()) {
        return;
    }
    const std::u16string& uin = event.uin;
    if (privacy_.Ignores(uin)) {
        return;
    }
    CCLItem* contact = model_->FindContact(uin);
    if (!contact && !protocol::IsContactKey(uin)) {
        return;
    }
    if (!contact) {
        if (unlistedSenders_ >= protocol::kMaxUnlistedSenders) {
            DropMessageFromUnlistedSender();
            return;
        }
        ++unlistedSenders_;
        // Someone outside the list wrote: they join the contacts in no group.
        contact = model_->AddContact({uin, uin, {}, ContactStatus::Online});
        AnnounceNewContact(contact);
    }
    // The second value is when the sender sent it, for a message the server kept; 0: now.
    const std::vector<std::u16string> parts = protocol::CleanMessageParts(event.text);
    for (const std::u16string& part : parts) {
        handler_->OnReceivMessage(contact, event.sentUnixTime, CString(part));
    }
    if (event.automatic) {
        Notify(protocol::notice::AutomaticAnswerReceived{contact, static_cast<int>(parts.size())});
    } else {
        AnswerAutomatically(contact, event);
    }
}

void CREDAzezovev::On(const ev::MessageAccepted& event) {
    outbox_.Remove(event.id);
    Notify(protocol::notice::MessageSent{event.id});
}

void CREDAzezovev::On(const ev::MessageRefused& event) {
    // Not sent again at every login for ever: the program marks it failed, and the user
    // may write it again.
    outbox_.Remove(event.id);
    TellOnce(toldMessageRefused_, kMessageRefusedText);
    Notify(protocol::notice::MessageRefused{event.id, event.reason});
}

void CREDAzezovev::Notify(const protocol::Notice& notice) {
    if (noticeReceiver_) {
        noticeReceiver_->OnNotice(notice);
    }
}

void CREDAzezovev::AnnounceNewContact(CCLItem* contact) {
    // A new contact starts offline in the program; its presence follows.
    handler_->OnContactAdd(contact);
    if (contact->IsOnline()) {
        handler_->OnContactLogin(contact);
    }
}

void CREDAzezovev::DeleteContact(std::unique_ptr<CCLItem> contact) {
    CCLItem* raw = contact.get();
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    pendingDeletes_.push_back({std::move(contact), semaphore});
    handler_->OnContactDelete(raw, semaphore);
}

void CREDAzezovev::FreeReleasedContacts() {
    std::erase_if(pendingDeletes_, [](PendingDelete& pending) {
        if (WaitForSingleObject(pending.semaphore, 0) != WAIT_OBJECT_0) {
            return false;
        }
        CloseHandle(pending.semaphore);
        return true;
    });
}
