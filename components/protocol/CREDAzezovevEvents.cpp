// How the network's news becomes the contact list's state and the program's events. Runs on
// the user-interface thread only, from the message queue.
#include <type_traits>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "ContactListModel.h"
#include "PasswordStore.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace ev = protocol::network_event;

void CREDAzezovev::Apply(protocol::NetworkEvent event) {
    std::visit(
        [this](auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, ev::LoggedIn>) {
                ApplyLoggedIn(e.roster);
            } else if constexpr (std::is_same_v<Event, ev::LoginFailed>) {
                ApplyLoginFailed(e.passwordRefused);
            } else if constexpr (std::is_same_v<Event, ev::LoggedOff>) {
                GoOffline();
            } else if constexpr (std::is_same_v<Event, ev::ConnectionLost>) {
                GoOffline();
                if (!outbox_.Pending(OutboxAccount()).empty()) {
                    TellMessagesKept();
                }
                if (HWND main = MainWindow()) {
                    SendMessageW(main, protocol::kConnectionEventMessage,
                                 protocol::kConnectionFailed, 0);
                }
            } else if constexpr (std::is_same_v<Event, ev::MessageAccepted>) {
                outbox_.Remove(e.id);
            } else if constexpr (std::is_same_v<Event, ev::MessageRefused>) {
                // It stays in the outbox and goes again after the next login.
                TellMessagesKept();
            } else if (status_ == ContactStatus::Offline) {
                // News about contacts that arrives after going offline is stale.
            } else if constexpr (std::is_same_v<Event, ev::ContactStatusChanged>) {
                ApplyContactStatus(e.uin, e.status);
            } else if constexpr (std::is_same_v<Event, ev::ContactAdded>) {
                ApplyContactAdded(e.contact);
            } else if constexpr (std::is_same_v<Event, ev::ContactRenamed>) {
                if (CCLItem* contact = model_->FindContact(e.uin)) {
                    contact->SetName(CString(e.name));
                    handler_->OnContactUpdate(contact);
                }
            } else if constexpr (std::is_same_v<Event, ev::ContactDeleted>) {
                if (CCLItem* contact = model_->FindContact(e.uin)) {
                    DeleteContact(model_->Unlist(contact));
                }
            } else if constexpr (std::is_same_v<Event, ev::GroupAdded>) {
                if (!model_->FindGroup(e.name)) {
                    handler_->OnGroupAdd(model_->AddGroup(e.name));
                }
            } else if constexpr (std::is_same_v<Event, ev::MessageReceived>) {
                ApplyMessage(e.uin, e.text);
            }
        },
        event);
    FreeReleasedContacts();
}

void CREDAzezovev::ApplyLoggedIn(const protocol::Roster& roster) {
    connecting_ = false;
    unlistedSenders_ = 0;
    for (auto& gone : model_->Reconcile(roster)) {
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

void CREDAzezovev::ApplyLoginFailed(bool passwordRefused) {
    connecting_ = false;
    if (passwordRefused) {
        // Asked for again at the next login, and no longer offered by itself.
        password_.reset();
        if (protocol::LoadRememberedPassword(CurrentAccount())) {
            protocol::ForgetPassword();
        }
    }
    handler_->OnLogin(1);
    handler_->OnMenuChanged();
    // Messages written while the login was under way were waiting for it.
    if (!outbox_.Pending(OutboxAccount()).empty()) {
        TellMessagesKept();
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

void CREDAzezovev::ApplyContactStatus(const std::u16string& uin, ContactStatus status) {
    CCLItem* contact = model_->FindContact(uin);
    if (!contact || contact->GetStatus() == status) {
        return;
    }
    const bool wasOnline = contact->IsOnline() != 0;
    contact->SetStatus(status);
    const bool isOnline = contact->IsOnline() != 0;
    if (!wasOnline && isOnline) {
        handler_->OnContactLogin(contact);
    } else if (wasOnline && !isOnline) {
        handler_->OnContactLogoff(contact);
    } else {
        handler_->OnContactUpdate(contact);
    }
}

void CREDAzezovev::ApplyContactAdded(const protocol::RosterContact& entry) {
    if (!protocol::IsValidUin(entry.uin) || !protocol::CleanName(entry.name)) {
        return;
    }
    if (!entry.group.empty() && !model_->FindGroup(entry.group)) {
        handler_->OnGroupAdd(model_->AddGroup(entry.group));
    }
    if (CCLItem* contact = model_->AddContact(entry)) {
        AnnounceNewContact(contact);
    }
}

void CREDAzezovev::ApplyMessage(const std::u16string& uin, const std::u16string& text) {
    CCLItem* contact = model_->FindContact(uin);
    if (!contact && !protocol::IsValidUin(uin)) {
        return;
    }
    if (!contact) {
        if (unlistedSenders_ >= protocol::kMaxUnlistedSenders) {
            OutputDebugStringW(u"CREDAzezovev: message from one more unlisted sender dropped\n");
            return;
        }
        ++unlistedSenders_;
        // Someone outside the list wrote: they join the contacts in no group.
        contact = model_->AddContact({uin, uin, {}, ContactStatus::Online});
        AnnounceNewContact(contact);
    }
    handler_->OnReceivMessage(contact, 0, CString(protocol::CleanMessage(text)));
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
