/*
 * Holds one set of UINs per PrivacyList, indexed by the enum's value. Reset empties every set and
 * refills them through Set, so entries from a login pass the same key check as later changes.
 */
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
    // A list value past the array's end is refused rather than used as an index.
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

std::map<std::u16string, std::vector<PrivacyList>> PrivacyLists::ByUin() const {
    std::map<std::u16string, std::vector<PrivacyList>> byUin;
    // Walking kAllPrivacyLists in order gives each UIN's vector that order, while the map keeps
    // the UINs sorted.
    for (const PrivacyList list : kAllPrivacyLists) {
        for (const std::u16string& uin : lists_[IndexOf(list)]) {
            byUin[uin].push_back(list);
        }
    }
    return byUin;
}

bool PrivacyLists::Holds(const PrivacyEntry& entry) const {
    return IndexOf(entry.list) < lists_.size() && lists_[IndexOf(entry.list)].contains(entry.uin);
}

}  // namespace protocol
