#include "CCLGroup.h"

#include <algorithm>

#include "CDrawInfo.h"
#include "row_drawing.h"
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
    return {};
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
    return other && lstrcmpiW(name_, other->GetDisplayName()) < 0 ? 1 : 0;
}

void CCLGroup::Add(CCLItem* contact) {
    if (std::find(items_.begin(), items_.end(), contact) == items_.end()) {
        items_.push_back(contact);
    }
}

void CCLGroup::Remove(CCLItem* contact) {
    items_.erase(std::remove(items_.begin(), items_.end(), contact), items_.end());
}
