// The user's privacy lists as the server last reported them: whom nothing reaches the user
// from, and who see the user while invisible or never. Kept by UIN, contact or not.
#pragma once

#include <array>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "Network.h"

namespace protocol {

class PrivacyLists {
  public:
    // The lists of a login; entries whose UIN is no contact's key are left out.
    void Reset(const std::vector<PrivacyEntry>& entries);
    // False (and nothing changes) for a UIN that is no contact's key.
    bool Set(const PrivacyEntry& entry, bool listed);
    bool Holds(const PrivacyEntry& entry) const;
    bool Ignores(const std::u16string& uin) const { return Holds({uin, PrivacyList::Ignored}); }
    // Every UIN on a list, in order, with the lists it is on in the order of
    // kAllPrivacyLists.
    std::map<std::u16string, std::vector<PrivacyList>> ByUin() const;

  private:
    std::array<std::unordered_set<std::u16string>, std::size(kAllPrivacyLists)> lists_;
};

}  // namespace protocol
