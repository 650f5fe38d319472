#include "CCLItem.h"

#include "CDrawInfo.h"
#include "CREDAzezovev.h"
#include "row_drawing.h"
#include "win32/kernel.h"

CCLItem::CCLItem(CREDAzezovev* protocol, CString uin, CString name, ContactStatus status)
    : protocol_(protocol), uin_(std::move(uin)), name_(std::move(name)), status_(status) {}

void CCLItem::Draw(CDrawInfo* info) {
    if (!info) {
        return;
    }
    protocol::RowLook look;
    look.textColor = IsOnlineStatus(status_) ? protocol::kOnlineText : protocol::kOfflineText;
    look.icon = status_;
    protocol::DrawRow(*info, name_, look);
}

CMenuInfo CCLItem::GetMenu() {
    return protocol_ ? protocol_->GetContactMenu() : CMenuInfo{};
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

int CCLItem::IsLess(CItemInterface* other) {
    if (!other) {
        return 0;
    }
    const int online = IsOnline() != 0 ? 1 : 0;
    const int otherOnline = other->IsOnline() != 0 ? 1 : 0;
    if (online != otherOnline) {
        return online > otherOnline ? 1 : 0;
    }
    return lstrcmpiW(GetDisplayName(), other->GetDisplayName()) < 0 ? 1 : 0;
}
