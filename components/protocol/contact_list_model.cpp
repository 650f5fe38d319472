/*
 * Keeps the contact list's objects and their arrangement. contacts_ and groups_ own every CCLItem
 * and CCLGroup; list_.groups_, each group's items and list_.ungrouped_ hold plain pointers saying
 * where each contact is shown. Place keeps each contact in at most one group or in the ungrouped
 * list by taking it out everywhere before adding it. Reconcile rebuilds the arrangement from a
 * roster and hands back the objects that left it, so the caller decides when they are destroyed;
 * Unlist does the same for one contact.
 */
#include "contact_list_model.h"

#include <algorithm>

namespace protocol {

namespace {

template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Group members in group order, then the ungrouped ones; an owned contact shown nowhere is not
// returned.
std::vector<CCLItem*> ContactListModel::Contacts() const {
    std::vector<CCLItem*> contacts;
    for (const CCLGroup* group : list_.groups_) {
        contacts.insert(contacts.end(), group->Items().begin(), group->Items().end());
    }
    contacts.insert(contacts.end(), list_.ungrouped_.begin(), list_.ungrouped_.end());
    return contacts;
}

// Linear search over every owned contact, shown or not, by key text; the first match wins.
CCLItem* ContactListModel::FindContact(std::u16string_view uin) const {
    for (const auto& contact : contacts_) {
        if (contact->GetKey().Str() == uin) {
            return contact.get();
        }
    }
    return nullptr;
}

bool ContactListModel::HoldsContact(const CItemInterface* item) const {
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [item](const auto& contact) { return contact.get() == item; });
}

CCLGroup* ContactListModel::FindGroup(std::u16string_view name) const {
    for (CCLGroup* group : list_.groups_) {
        if (group->GetDisplayName().Str() == name) {
            return group;
        }
    }
    return nullptr;
}

// Looks only among the shown groups, so a name not shown there gets a new group, owned by groups_
// and added to the shown ones.
CCLGroup* ContactListModel::GroupNamed(const std::u16string& name) {
    if (CCLGroup* group = FindGroup(name)) {
        return group;
    }
    groups_.push_back(std::make_unique<CCLGroup>(protocol_, CString(name)));
    list_.groups_.push_back(groups_.back().get());
    return groups_.back().get();
}

CCLGroup* ContactListModel::AddGroup(const std::u16string& name) {
    return GroupNamed(name);
}

void ContactListModel::Place(CCLItem* contact, CCLGroup* group) {
    for (CCLGroup* listed : list_.groups_) {
        listed->Remove(contact);
    }
    Erase(list_.ungrouped_, contact);
    if (group) {
        group->Add(contact);
    } else {
        list_.ungrouped_.push_back(contact);
    }
}

// A UIN already held returns nullptr and changes nothing; a non-empty group name creates that
// group when needed.
CCLItem* ContactListModel::AddContact(const RosterContact& contact) {
    if (FindContact(contact.uin)) {
        return nullptr;
    }
    contacts_.push_back(std::make_unique<CCLItem>(protocol_, CString(contact.uin),
                                                  CString(contact.name), contact.status));
    CCLItem* item = contacts_.back().get();
    Place(item, contact.group.empty() ? nullptr : GroupNamed(contact.group));
    return item;
}

// A contact not owned here gives nullptr. Otherwise the caller takes ownership, and no list keeps
// a pointer to it.
std::unique_ptr<CCLItem> ContactListModel::Unlist(CCLItem* contact) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(),
                                    [contact](const auto& c) { return c.get() == contact; });
    if (found == contacts_.end()) {
        return nullptr;
    }
    for (CCLGroup* group : list_.groups_) {
        group->Remove(contact);
    }
    Erase(list_.ungrouped_, contact);
    auto owned = std::move(*found);
    contacts_.erase(found);
    return owned;
}

std::vector<std::unique_ptr<CCLItem>> ContactListModel::Reconcile(const Roster& roster) {
    // Only the shown list is cleared; the group objects stay owned, and GroupNamed then shows the
    // roster's groups in roster order.
    list_.groups_.clear();
    for (const auto& name : roster.groups) {
        GroupNamed(name);
    }
    // Contacts keep their objects, take the roster's name, status and group, in roster order.
    std::vector<CCLItem*> ungrouped = list_.ungrouped_;
    // The ungrouped list is copied before it is cleared. Every owned group is emptied, shown or
    // not, so no old membership survives.
    for (const auto& group : groups_) {
        while (!group->Items().empty()) {
            group->Remove(group->Items().front());
        }
    }
    list_.ungrouped_.clear();
    std::vector<CCLItem*> kept;
    for (const auto& entry : roster.contacts) {
        CCLItem* contact = FindContact(entry.uin);
        if (!contact) {
            // AddContact places the new contact in its group itself.
            contact = AddContact(entry);
        } else {
            contact->SetName(CString(entry.name));
            contact->SetStatus(entry.status);
            Place(contact, entry.group.empty() ? nullptr : GroupNamed(entry.group));
        }
        kept.push_back(contact);
    }
    // Every contact owned, listed again above or not.
    std::vector<CCLItem*> owned;
    // `owned` is a copy, so Unlist can erase from contacts_ while this loop runs.
    for (const auto& contact : contacts_) {
        owned.push_back(contact.get());
    }
    std::vector<std::unique_ptr<CCLItem>> gone;
    for (CCLItem* contact : owned) {
        if (std::find(kept.begin(), kept.end(), contact) != kept.end()) {
            continue;
        }
        // A contact off the roster stays, ungrouped, if it was ungrouped before; any other is
        // unlisted and returned to the caller.
        if (std::find(ungrouped.begin(), ungrouped.end(), contact) != ungrouped.end()) {
            list_.ungrouped_.push_back(contact);
        } else {
            gone.push_back(Unlist(contact));
        }
    }
    return gone;
}

}  // namespace protocol
