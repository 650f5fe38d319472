// Typing notifications both ways: the user's own typing goes to the contact written to, a
// contact's typing reaches the program as a notice.
#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"

void CREDAzezovev::SendTyping(CCLItem* contact, protocol::TypingState state) {
    if (Offline() || !model_->HoldsContact(contact)) {
        return;
    }
    network_->SendTyping(contact->GetKey().Str(), state);
}

void CREDAzezovev::On(const protocol::network_event::TypingChanged& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    if (contact && !privacy_.Ignores(event.uin)) {
        Notify(protocol::notice::TypingChanged{contact, event.state});
    }
}
