// The privacy lists: blocked contacts, whose messages, requests and notices the library
// drops whatever the server lets through, and the visible and invisible lists that say who
// sees the user. The row menu changes them; the server's news keeps them.
#include <optional>

#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "account/requests_list.h"

namespace ev = protocol::network_event;
using protocol::PrivacyList;

namespace {

// The row comes from the program's selection: it is used only if it is one of ours.
template <PrivacyList List, bool Listed>
int ChangePrivacy(CREDAzezovev* protocol, CItemInterface* row) {
    if (!protocol || !protocol->IsOwnContact(row)) {
        return 0;
    }
    protocol->SetPrivacy(static_cast<CCLItem*>(row), List, Listed);
    return 1;
}

struct PrivacyItem {
    PrivacyList list;
    ProtocolTextId putOn;
    ProtocolTextId takeOff;
    ProtocolMenuCallback putOnCallback;
    ProtocolMenuCallback takeOffCallback;
};

template <PrivacyList List>
constexpr PrivacyItem ItemFor(ProtocolTextId putOn, ProtocolTextId takeOff) {
    return {List, putOn, takeOff, &ChangePrivacy<List, true>, &ChangePrivacy<List, false>};
}

constexpr PrivacyItem kPrivacyItems[] = {
    ItemFor<PrivacyList::Ignored>(kBlockMenuText, kUnblockMenuText),
    ItemFor<PrivacyList::Visible>(kAddVisibleMenuText, kRemoveVisibleMenuText),
    ItemFor<PrivacyList::Invisible>(kAddInvisibleMenuText, kRemoveInvisibleMenuText),
};

// The visible and invisible lists exclude each other.
std::optional<PrivacyList> OppositeOf(PrivacyList list) {
    switch (list) {
        case PrivacyList::Visible:
            return PrivacyList::Invisible;
        case PrivacyList::Invisible:
            return PrivacyList::Visible;
        case PrivacyList::Ignored:
            break;
    }
    return std::nullopt;
}

}  // namespace

void CREDAzezovev::AddPrivacyItems(CMenuInfo& menu, CCLItem& contact) const {
    if (!Connected()) {
        return;
    }
    const std::u16string uin = contact.GetKey().Str();
    for (const PrivacyItem& privacy : kPrivacyItems) {
        const bool listed = privacy_.Holds({uin, privacy.list});
        CMenuItemInfo item;
        item.caption = ProtocolText(listed ? privacy.takeOff : privacy.putOn);
        item.callback = listed ? privacy.takeOffCallback : privacy.putOnCallback;
        menu.items.push_back(item);
    }
}

void CREDAzezovev::SetPrivacy(CCLItem* contact, PrivacyList list, bool listed) {
    if (!Connected() || !model_->HoldsContact(contact)) {
        return;
    }
    const std::u16string uin = contact->GetKey().Str();
    if (privacy_.Holds({uin, list}) == listed) {
        return;
    }
    const auto opposite = OppositeOf(list);
    if (listed && opposite && privacy_.Holds({uin, *opposite})) {
        network_->SetPrivacy({uin, *opposite}, false);
    }
    network_->SetPrivacy({uin, list}, listed);
}

void CREDAzezovev::On(const ev::PrivacyChanged& event) {
    if (Offline() || privacy_.Holds(event.entry) == event.listed ||
        !privacy_.Set(event.entry, event.listed)) {
        return;
    }
    // What a blocked UIN asked for while it could is dropped with the rest of its news.
    if (event.listed && event.entry.list == PrivacyList::Ignored &&
        requests_.Remove(event.entry.uin)) {
        RequestsChanged();
        return;
    }
    // The row menus say which list a contact is on.
    MenusChangeSoon();
}
