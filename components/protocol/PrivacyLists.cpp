#include "PrivacyLists.h"

#include "ContactFields.h"

namespace protocol {

namespace {

std::size_t IndexOf(PrivacyList list) {
    return static_cast<std::size_t>(list);
}

}  // namespace

void PrivacyLists::Reset(const std::vector<PrivacyEntry>& entries) {
    for (auto& list : lists_) {
        list.clear();
    }
    for (const PrivacyEntry& entry : entries) {
        Set(entry, true);
    }
}

bool PrivacyLists::Set(const PrivacyEntry& entry, bool listed) {
    if (!IsContactKey(entry.uin) || IndexOf(entry.list) >= lists_.size()) {
        return false;
    }
    auto& list = lists_[IndexOf(entry.list)];
    if (listed) {
        list.insert(entry.uin);
    } else {
        list.erase(entry.uin);
    }
    return true;
}

bool PrivacyLists::Holds(const PrivacyEntry& entry) const {
    return IndexOf(entry.list) < lists_.size() && lists_[IndexOf(entry.list)].contains(entry.uin);
}

}  // namespace protocol
