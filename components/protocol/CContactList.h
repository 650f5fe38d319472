// The protocol's contact list: groups in display order and the contacts in no group (people
// outside the user's list who wrote to them). The pointers stay valid while they are listed.
#pragma once

#include <vector>

class CCLGroup;
class CCLItem;
namespace protocol {
class ContactListModel;
}

class CContactList {
  public:
    const std::vector<CCLGroup*>& Groups() const { return groups_; }
    const std::vector<CCLItem*>& UngroupedItems() const { return ungrouped_; }
    // The group that holds the contact, or null (in no group, or not listed). Without a
    // search through the contacts: the contact list asks on every contact event.
    CCLGroup* GetGroup(const CCLItem* contact) const;

  private:
    friend class protocol::ContactListModel;
    std::vector<CCLGroup*> groups_;
    std::vector<CCLItem*> ungrouped_;
};
