// The privacy lists: blocked UINs, whose messages, requests and notices the library drops
// whatever the server lets through, and the visible and invisible lists that say who sees
// the user. The row menu and the list of every privacy list change them; the server's
// news keeps them.
#include <optional>

#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "account/name_dialog.h"
#include "account/privacy_list.h"
#include "account/requests_list.h"
#include "win32/user.h"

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

struct PrivacyCallbacks {
    PrivacyList list;
    ProtocolMenuCallback putOn;
    ProtocolMenuCallback takeOff;
};

template <PrivacyList List>
constexpr PrivacyCallbacks CallbacksFor() {
    return {List, &ChangePrivacy<List, true>, &ChangePrivacy<List, false>};
}

constexpr PrivacyCallbacks kPrivacyItems[] = {
    CallbacksFor<PrivacyList::Ignored>(),
    CallbacksFor<PrivacyList::Visible>(),
    CallbacksFor<PrivacyList::Invisible>(),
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
    for (const PrivacyCallbacks& privacy : kPrivacyItems) {
        const bool listed = privacy_.Holds({uin, privacy.list});
        const PrivacyListTexts texts = TextsOf(privacy.list);
        CMenuItemInfo item;
        item.caption = ProtocolText(listed ? texts.takeOff : texts.putOn);
        item.callback = listed ? privacy.takeOff : privacy.putOn;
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

void CREDAzezovev::ReviewPrivacy() {
    using Kind = protocol::account::PrivacyListOutcome::Kind;
    const auto nameOf = [this](const std::u16string& uin) {
        CCLItem* contact = model_->FindContact(uin);
        return contact ? contact->GetDisplayName().Str() : uin;
    };
    while (Connected()) {
        std::vector<protocol::account::PrivacyRow> rows;
        for (auto& [uin, lists] : privacy_.ByUin()) {
            rows.push_back({uin, std::move(lists)});
        }
        const auto outcome = protocol::account::PickPrivacyChange(MainWindow(), rows, nameOf);
        if (outcome.kind == Kind::Closed || !Connected()) {
            return;
        }
        if (outcome.kind == Kind::TakeOff) {
            network_->SetPrivacy(outcome.entry, false);
        } else if (outcome.kind == Kind::Block) {
            const auto uin = AskUinToBlock();
            // The connection may have ended while the dialog was open.
            if (uin && Connected()) {
                network_->SetPrivacy({*uin, PrivacyList::Ignored}, true);
            }
        }
    }
}

std::optional<std::u16string> CREDAzezovev::AskUinToBlock() {
    std::u16string typed;
    for (;;) {
        const auto uin =
            protocol::account::AskName(MainWindow(), kBlockNumberTitle, kUinFieldLabel, typed);
        if (!uin) {
            return std::nullopt;
        }
        if (protocol::IsValidUin(*uin) && *uin != CurrentAccount().uin) {
            return uin;
        }
        const ProtocolTextId why = protocol::IsValidUin(*uin) ? kOwnUinText : kBadUinText;
        MessageBoxW(MainWindow(), ProtocolText(why), u"ICQ", MB_OK | MB_ICONINFORMATION);
        typed = *uin;
    }
}

void CREDAzezovev::On(const ev::PrivacyChanged& event) {
    if (Offline() || privacy_.Holds(event.entry) == event.listed ||
        !privacy_.Set(event.entry, event.listed)) {
        return;
    }
    protocol::account::RefreshPrivacyList();
    // What a blocked UIN asked for while it could is dropped with the rest of its news.
    if (event.listed && event.entry.list == PrivacyList::Ignored &&
        requests_.Remove(event.entry.uin)) {
        RequestsChanged();
        return;
    }
    // The row menus say which list a contact is on.
    MenusChangeSoon();
}
