/*
 * A named group row of the contact list. It draws itself bold in the group colours, takes its menu
 * from the owning protocol and sorts by name ignoring case. It keeps its contacts in items_, with
 * each contact's group_ pointing back to it.
 */
#include "CCLGroup.h"

#include <algorithm>

#include "CCLItem.h"
#include "CDrawInfo.h"
#include "CREDAzezovev.h"
#include "RowDrawing.h"
#include "win32/kernel.h"

CCLGroup::CCLGroup(CREDAzezovev* protocol, CString name)
    : protocol_(protocol), name_(std::move(name)) {}

void CCLGroup::Draw(CDrawInfo* info) {
    if (!info) {
        return;
    }
    protocol::RowLook look;
    look.background = protocol::kGroupBackground;
    look.textColor = protocol::kGroupText;
    look.bold = true;
    protocol::DrawRow(*info, name_, look);
}

CMenuInfo CCLGroup::GetMenu() {
    return protocol_ ? protocol_->GetGroupMenu() : CMenuInfo{};
}

int CCLGroup::IsOnline() {
    return 0;
}

CREDAzezovev* CCLGroup::GetProtocol() {
    return protocol_;
}

CString CCLGroup::GetKey() {
    return {};
}

CString CCLGroup::GetDisplayName() {
    return name_;
}

void CCLGroup::SendTextMessage(CString /*text*/) {}

int CCLGroup::IsLess(CItemInterface* other) {
    // A null `other` sorts as not less.
    return other && lstrcmpiW(name_, other->GetDisplayName()) < 0 ? 1 : 0;
}

void CCLGroup::Add(CCLItem* contact) {
    // Only the back-pointer is checked. A contact listed in another group is appended here and its
    // group_ moves, while the other group's list still holds it.
    if (contact->group_ == this) {
        return;  // listed here already
    }
    items_.push_back(contact);
    contact->group_ = this;
}

void CCLGroup::Remove(CCLItem* contact) {
    const auto before = items_.size();
    std::erase(items_, contact);
    // The back-pointer is cleared only when the contact was listed here and still points here.
    if (items_.size() != before && contact->group_ == this) {
        contact->group_ = nullptr;
    }
}

void CCLGroup::Clear() {
    for (CCLItem* contact : items_) {
        if (contact->group_ == this) {
            contact->group_ = nullptr;
        }
    }
    items_.clear();
}
