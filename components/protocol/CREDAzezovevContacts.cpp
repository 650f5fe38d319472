// Adding contacts to the list stored on the server, and authorisation both ways: the
// network's news about it and the library's own dialogs for it.
#include <algorithm>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CProtocolEventHandler.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "account/add_contact_dialog.h"
#include "account/name_dialog.h"
#include "account/requests_list.h"
#include "win32/user.h"

namespace ev = protocol::network_event;

// Gives the text id that explains why a chosen contact cannot be added, or nothing when it may be.
// The user's own number is checked first, then a number already in the list. The add dialog gets
// it as a callback to judge each choice.
std::optional<UINT> CREDAzezovev::RefusalOf(const protocol::NewContact& contact) const {
    if (contact.uin == CurrentAccount().uin) {
        return kOwnUinText;
    }
    if (model_->FindContact(contact.uin)) {
        return kAlreadyListedText;
    }
    return std::nullopt;
}

void CREDAzezovev::AddContactByUin() {
    if (!Connected()) {
        return;
    }
    const auto& groups = model_->List().Groups();
    // The dialog is offered the list's first group, or the default group name when the list has no
    // groups at all.
    const std::u16string group = groups.empty() ? ProtocolText(kDefaultGroupName).Str()
                                                : groups.front()->GetDisplayName().Str();
    const auto contact = protocol::account::AskNewContact(
        MainWindow(), group,
        [this](const protocol::NewContact& choice) { return RefusalOf(choice); });
    // The connection may have ended while the dialog was open: then nothing is stored.
    if (contact && Connected()) {
        network_->AddContact(*contact);
    }
}

void CREDAzezovev::RenameContact(CCLItem* contact) {
    if (!Connected() || !model_->HoldsContact(contact)) {
        return;
    }
    // Taken before the dialog, so that the check after it looks the contact up by number instead
    // of trusting the row pointer.
    const std::u16string uin = contact->GetKey().Str();
    const auto name = protocol::account::AskName(MainWindow(), kRenameTitle, kNicknameFieldLabel,
                                                 contact->GetDisplayName().Str());
    // The contact may have left the list, or the connection ended, while the dialog was open.
    if (name && Connected() && model_->FindContact(uin)) {
        network_->SetContactName(uin, *name);
    }
}

void CREDAzezovev::RemoveContact(CCLItem* contact) {
    if (!Connected() || !model_->HoldsContact(contact)) {
        return;
    }
    const std::u16string uin = contact->GetKey().Str();
    const CString question = ProtocolText(kRemoveQuestionStart) + contact->GetDisplayName() +
                             ProtocolText(kRemoveQuestionEnd);
    // Only Yes, with the connection still up and the contact still listed once the box closes,
    // sends the removal to the network.
    if (MessageBoxW(MainWindow(), question, u"ICQ", MB_YESNO | MB_ICONQUESTION) == IDYES &&
        Connected() && model_->FindContact(uin)) {
        network_->RemoveContact(uin);
    }
}

// Reopens the requests dialog until the user closes it or the connection ends. Each round answers
// one request by number or, when the answer names none, every waiting request.
void CREDAzezovev::ReviewRequests() {
    using Kind = protocol::account::RequestsListOutcome::Kind;
    const auto nameOf = [this](const std::u16string& uin) {
        CCLItem* contact = model_->FindContact(uin);
        return contact ? contact->GetDisplayName().Str() : uin;
    };
    for (;;) {
        const auto outcome =
            protocol::account::PickRequestAnswer(MainWindow(), requests_.Waiting(), nameOf);
        if (outcome.kind == Kind::Closed || !Connected()) {
            return;
        }
        // A Changed outcome answers nothing and only reopens the dialog with the current waiting
        // list.
        if (outcome.kind == Kind::Changed) {
            continue;
        }
        const auto& answer = outcome.answer;
        if (answer.uin) {
            const auto& waiting = requests_.Waiting();
            const auto request = std::find_if(
                waiting.begin(), waiting.end(),
                [&](const protocol::WaitingRequest& r) { return r.uin == *answer.uin; });
            // A request that is no longer waiting is not found and is skipped.
            if (request != waiting.end()) {
                Answer(*request, answer.grant);
            }
        } else {
            // Answer removes the front entry each time, so the loop ends once the queue is empty;
            // three waiting requests take three passes.
            while (!requests_.Empty()) {
                Answer(requests_.Waiting().front(), answer.grant);
            }
        }
    }
}

void CREDAzezovev::Answer(const protocol::WaitingRequest& request, bool grant) {
    // Copied: removing it from the queue ends the entry.
    const protocol::WaitingRequest answered = request;
    requests_.Remove(answered.uin);
    // An entry that only reports being added by someone has no question to answer, so nothing goes
    // to the network, though it still leaves the queue.
    if (!answered.addedOnly && Connected()) {
        network_->AnswerAuthorisation(answered.uin, grant, {});
    }
    RequestsChanged();
}

// Refreshes the requests list and asks for one rebuild of the menus.
void CREDAzezovev::RequestsChanged() {
    protocol::account::RefreshRequestsList();
    MenusChangeSoon();
}

void CREDAzezovev::MenusChangeSoon() {
    // menuChangeDue_ stays true until the delivered call runs, so every call until then adds
    // nothing.
    if (menuChangeDue_) {
        return;
    }
    // After the news already queued, so that a flood of requests rebuilds the menu once.
    menuChangeDue_ = true;
    Deliver([this] {
        menuChangeDue_ = false;
        handler_->OnMenuChanged();
    });
}

void CREDAzezovev::On(const ev::AuthorisationChanged& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    // News while offline, about an unlisted contact or that changes nothing is dropped, so
    // handlers hear only of real changes.
    if (!contact || contact->GetAuthorisation() == event.authorisation) {
        return;
    }
    contact->SetAuthorisation(event.authorisation);
    handler_->OnContactUpdate(contact);
}

void CREDAzezovev::On(const ev::AuthorisationRequested& event) {
    // Requests while offline, from keys that are not contact numbers, or from ignored senders
    // never enter the queue.
    if (Offline() || !protocol::IsContactKey(event.uin) || privacy_.Ignores(event.uin)) {
        return;
    }
    requests_.Request(event.uin, event.reason);
    RequestsChanged();
}

void CREDAzezovev::On(const ev::AddedByOther& event) {
    if (Offline() || !protocol::IsContactKey(event.uin) || privacy_.Ignores(event.uin)) {
        return;
    }
    // A notice waits in the list without a mark on the status icon, so the program has
    // nothing to rebuild for it.
    requests_.Added(event.uin);
    protocol::account::RefreshRequestsList();
}

void CREDAzezovev::On(const ev::ContactNotAdded& event) {
    if (Offline() || !protocol::IsContactKey(event.uin)) {
        return;
    }
    // Only the number is captured for the box shown later; the sender need not be in the list.
    Deliver([this, uin = event.uin] {
        MessageBoxW(MainWindow(), ProtocolText(kNotAddedText) + CString(uin), u"ICQ",
                    MB_OK | MB_ICONINFORMATION);
    });
}
