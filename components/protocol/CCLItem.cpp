/*
 * A contact row of the protocol's contact list. It holds the UIN, display name, presence and
 * authorisation state, and draws itself through the shared row drawing. Menu and message requests
 * go to its protocol object. It orders itself against other rows using a case-folded key that is
 * rebuilt whenever the name changes.
 */
#include "CCLItem.h"

#include <typeinfo>

#include "CDrawInfo.h"
#include "CREDAzezovev.h"
#include "ProtocolTexts.h"
#include "RowDrawing.h"
#include "platform/no_case_key.h"
#include "win32/kernel.h"

// name_ is declared before sortKey_, so it already holds the moved name when the key is folded
// from it.
CCLItem::CCLItem(CREDAzezovev* protocol, CString uin, CString name, ContactStatus status)
    : protocol_(protocol),
      uin_(std::move(uin)),
      name_(std::move(name)),
      sortKey_(platform::NoCaseKey(name_.Str())),
      status_(status) {}

void CCLItem::Draw(CDrawInfo* info) {
    if (!info) {
        return;
    }
    const protocol::RowContent content = GetRowContent();
    protocol::DrawRow(*info, content.text, content.look);
}

protocol::RowContent CCLItem::GetRowContent() const {
    protocol::RowContent content;
    content.look.textColor =
        IsOnlineStatus(status_) ? protocol::kOnlineText : protocol::kOfflineText;
    content.look.icon = status_;
    switch (authorisation_) {
        case protocol::Authorisation::Granted:
            content.text = name_;
            break;
        case protocol::Authorisation::Awaited:
            content.text = name_ + ProtocolText(kAwaitingMark);
            break;
        case protocol::Authorisation::Denied:
            content.text = name_ + ProtocolText(kDeniedMark);
            break;
    }
    return content;
}

CMenuInfo CCLItem::GetMenu() {
    // protocol_ stays null for rows made with the protected default constructor; they get an empty
    // menu.
    if (!protocol_) {
        return {};
    }
    CMenuInfo menu = protocol_->GetContactMenu();
    protocol_->AddPrivacyItems(menu, *this);
    return menu;
}

int CCLItem::IsOnline() {
    return IsOnlineStatus(status_) ? 1 : 0;
}

CREDAzezovev* CCLItem::GetProtocol() {
    return protocol_;
}

CString CCLItem::GetKey() {
    return uin_;
}

CString CCLItem::GetDisplayName() {
    return name_;
}

void CCLItem::SendTextMessage(CString text) {
    if (protocol_) {
        protocol_->SendTextMessageTo(this, text);
    }
}

void CCLItem::SetName(CString name) {
    name_ = std::move(name);
    // Rebuilt here so IsLess never compares a stale key.
    sortKey_ = platform::NoCaseKey(name_.Str());
}

int CCLItem::IsLess(CItemInterface* other) {
    if (!other) {
        return 0;
    }
    // Folded to 0 or 1 because other rows may report any nonzero value for online.
    const int online = IsOnline() != 0 ? 1 : 0;
    const int otherOnline = other->IsOnline() != 0 ? 1 : 0;
    if (online != otherOnline) {
        return online > otherOnline ? 1 : 0;
    }
    // Between two plain contacts the folded names decide as lstrcmpiW would.
    if (typeid(*this) == typeid(CCLItem) && typeid(*other) == typeid(CCLItem)) {
        return sortKey_ < static_cast<const CCLItem*>(other)->sortKey_ ? 1 : 0;
    }
    return lstrcmpiW(GetDisplayName(), other->GetDisplayName()) < 0 ? 1 : 0;
}
