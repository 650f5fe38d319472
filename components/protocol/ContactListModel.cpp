/*
 * Keeps the list shown to the program in `list_` (groups in order with their items, plus ungrouped
 * contacts), apart from ownership. `contacts_` and `groups_` own the objects, `byUin_` finds a
 * contact by key, and `owned_` tells whether a pointer is one of ours. Contacts enter through
 * AddContact or Reconcile and are moved with Place. Unlist and Reconcile hand removed contacts
 * back to the caller as unique_ptr. Groups are created on first use of their name.
 */
#include "ContactListModel.h"

#include <algorithm>

namespace protocol {

// Grouped contacts come first, in group order, then the ungrouped ones.
std::vector<CCLItem*> ContactListModel::Contacts() const {
    std::vector<CCLItem*> contacts;
    for (const CCLGroup* group : list_.groups_) {
        contacts.insert(contacts.end(), group->Items().begin(), group->Items().end());
    }
    contacts.insert(contacts.end(), list_.ungrouped_.begin(), list_.ungrouped_.end());
    return contacts;
}

CCLItem* ContactListModel::FindContact(std::u16string_view uin) const {
    const auto found = byUin_.find(std::u16string(uin));
    return found == byUin_.end() ? nullptr : found->second;
}

bool ContactListModel::HoldsContact(const CItemInterface* item) const {
    return owned_.contains(item);
}

// Linear search by exact display name, in the shown groups only.
CCLGroup* ContactListModel::FindGroup(std::u16string_view name) const {
    for (CCLGroup* group : list_.groups_) {
        if (group->GetDisplayName().Str() == name) {
            return group;
        }
    }
    return nullptr;
}

CCLGroup* ContactListModel::GroupNamed(const std::u16string& name) {
    if (CCLGroup* group = FindGroup(name)) {
        return group;
    }
    // A new group is owned by `groups_` and appended to the end of the shown list.
    groups_.push_back(std::make_unique<CCLGroup>(protocol_, CString(name)));
    list_.groups_.push_back(groups_.back().get());
    return groups_.back().get();
}

CCLGroup* ContactListModel::AddGroup(const std::u16string& name) {
    return GroupNamed(name);
}

bool ContactListModel::HoldsGroup(const CItemInterface* item) const {
    return std::find(list_.groups_.begin(), list_.groups_.end(), item) != list_.groups_.end();
}

void ContactListModel::Move(CCLItem* contact, const std::u16string& group) {
    Place(contact, GroupNamed(group));
}

// A group with items is refused. An empty one leaves only the shown list, and its object stays in
// `groups_`.
bool ContactListModel::RemoveGroup(CCLGroup* group) {
    if (!group->Items().empty()) {
        return false;
    }
    std::erase(list_.groups_, group);
    return true;
}

void ContactListModel::TakeOffList(CCLItem* contact) {
    // A contact in no group is looked for among the ungrouped ones. If it is in neither place,
    // nothing changes.
    if (CCLGroup* group = list_.GetGroup(contact)) {
        group->Remove(contact);
    } else {
        std::erase(list_.ungrouped_, contact);
    }
}

void ContactListModel::Place(CCLItem* contact, CCLGroup* group) {
    // Taking the contact off first keeps it in at most one place. A null group means ungrouped.
    TakeOffList(contact);
    if (group) {
        group->Add(contact);
    } else {
        list_.ungrouped_.push_back(contact);
    }
}

CCLItem* ContactListModel::Own(std::unique_ptr<CCLItem> contact) {
    CCLItem* item = contact.get();
    // A second contact with a known key would replace the map entry, which is why AddContact looks
    // the key up first.
    byUin_[item->GetKey().Str()] = item;
    owned_.insert(item);
    contacts_.push_back(std::move(contact));
    return item;
}

void ContactListModel::Forget(CCLItem* contact) {
    byUin_.erase(contact->GetKey().Str());
    owned_.erase(contact);
}

CCLItem* ContactListModel::AddContact(const RosterContact& contact) {
    // A key already known gives null, and nothing is added.
    if (FindContact(contact.uin)) {
        return nullptr;
    }
    CCLItem* item = Own(std::make_unique<CCLItem>(protocol_, CString(contact.uin),
                                                  CString(contact.name), contact.status));
    item->SetAuthorisation(contact.authorisation);
    // An empty group name means no group.
    Place(item, contact.group.empty() ? nullptr : GroupNamed(contact.group));
    return item;
}

std::unique_ptr<CCLItem> ContactListModel::Unlist(CCLItem* contact) {
    if (!HoldsContact(contact)) {
        return nullptr;
    }
    TakeOffList(contact);
    Forget(contact);
    const auto owned = std::find_if(contacts_.begin(), contacts_.end(),
                                    [contact](const auto& c) { return c.get() == contact; });
    // HoldsContact passed, and Own fills `owned_` and `contacts_` together, so this search finds
    // the contact.
    std::unique_ptr<CCLItem> unlisted = std::move(*owned);
    contacts_.erase(owned);
    return unlisted;
}

std::vector<std::unique_ptr<CCLItem>> ContactListModel::Reconcile(const Roster& roster) {
    // The shown groups are rebuilt in roster order. The previous group objects stay in `groups_`
    // and are emptied below.
    list_.groups_.clear();
    for (const auto& name : roster.groups) {
        GroupNamed(name);
    }
    // Contacts keep their objects, take the roster's name, status, authorisation and group, in
    // roster order.
    const std::unordered_set<const CCLItem*> wasUngrouped(list_.ungrouped_.begin(),
                                                          list_.ungrouped_.end());
    // The ungrouped set is taken before this clearing, so that former ungrouped senders can be
    // kept afterwards.
    for (const auto& group : groups_) {
        group->Clear();
    }
    list_.ungrouped_.clear();
    std::unordered_set<const CCLItem*> kept;
    for (const auto& entry : roster.contacts) {
        CCLItem* contact = FindContact(entry.uin);
        if (!contact) {
            // Known contacts are updated in place, so pointers held elsewhere stay valid. Only new
            // keys get new objects.
            contact = AddContact(entry);
        } else {
            contact->SetName(CString(entry.name));
            contact->SetStatus(entry.status);
            contact->SetAuthorisation(entry.authorisation);
            Place(contact, entry.group.empty() ? nullptr : GroupNamed(entry.group));
        }
        kept.insert(contact);
    }
    // The others, in the order they became known: people who wrote stay in no group, the
    // rest leave the list.
    std::vector<std::unique_ptr<CCLItem>> gone;
    for (auto& owned : contacts_) {
        CCLItem* contact = owned.get();
        // For example, the roster holds A, and the known contacts are A, C (ungrouped) and D
        // (grouped before). A is placed per the roster, C stays ungrouped, and D is forgotten and
        // returned.
        if (kept.contains(contact)) {
            continue;
        }
        if (wasUngrouped.contains(contact)) {
            list_.ungrouped_.push_back(contact);
            continue;
        }
        Forget(contact);
        // The move leaves a null in `contacts_`, which is erased after the loop so the iteration
        // is not disturbed.
        gone.push_back(std::move(owned));
    }
    std::erase(contacts_, nullptr);
    return gone;
}

}  // namespace protocol
