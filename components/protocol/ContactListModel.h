// The objects behind CContactList: owns every group and listed contact. Used on the
// user-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CContactList.h"
#include "Network.h"

namespace protocol {

class ContactListModel {
  public:
    explicit ContactListModel(CREDAzezovev* protocol) : protocol_(protocol) {}

    const CContactList& List() const { return list_; }
    // Every listed contact, in list order: group by group, then those in no group.
    std::vector<CCLItem*> Contacts() const;
    CCLItem* FindContact(std::u16string_view uin) const;
    // True when `item` is one of the listed contacts (pointers from outside are checked
    // before they are used).
    bool HoldsContact(const CItemInterface* item) const;
    CCLGroup* FindGroup(std::u16string_view name) const;
    // True when `item` is one of the listed groups.
    bool HoldsGroup(const CItemInterface* item) const;

    CCLGroup* AddGroup(const std::u16string& name);
    // Adds to the named group (made if missing) or to no group; null if the UIN is listed.
    CCLItem* AddContact(const RosterContact& contact);
    // Into the named group, made if missing.
    void Move(CCLItem* contact, const std::u16string& group);
    // Takes an empty group off the list; false (and it stays) while it holds contacts.
    bool RemoveGroup(CCLGroup* group);
    // Takes the contact off the list and hands it over; the caller decides when it dies.
    std::unique_ptr<CCLItem> Unlist(CCLItem* contact);
    // Makes the list match the roster, keeping the objects of contacts and groups that stay.
    // Returns the grouped contacts that the roster no longer has, already unlisted; contacts
    // in no group (people who wrote without being listed) stay.
    std::vector<std::unique_ptr<CCLItem>> Reconcile(const Roster& roster);

  private:
    CCLGroup* GroupNamed(const std::u16string& name);  // made and listed if missing
    void Place(CCLItem* contact, CCLGroup* group);     // null: no group
    void TakeOffList(CCLItem* contact);                // out of its group or the no-group list
    CCLItem* Own(std::unique_ptr<CCLItem> contact);
    void Forget(CCLItem* contact);  // out of the indexes

    CREDAzezovev* protocol_;
    CContactList list_;
    // Groups are never freed while the library lives: the program may still hold a group
    // that left the list until its next rebuild.
    std::vector<std::unique_ptr<CCLGroup>> groups_;
    // In the order they became known; with indexes by UIN and by pointer, as the program
    // and the network look contacts up on every event.
    std::vector<std::unique_ptr<CCLItem>> contacts_;
    std::unordered_map<std::u16string, CCLItem*> byUin_;
    std::unordered_set<const CItemInterface*> owned_;
};

}  // namespace protocol
