/*
 * Keeps the client's copy of the server-stored list (groups, contacts, privacy list items and the
 * privacy settings item), seeded from the sign-on roster and kept current by add, update and
 * delete changes, each turned into network events. A contact may hold several entries, one per
 * group it is in. Added and deleted events fire only when its first entry appears or its last one
 * goes, and moved events fire when its shown group changes. The Group and Root builders produce
 * group items with their member order, ready to send when the list is changed.
 */
#include "oscar/roster_changes.h"

#include <algorithm>

#include "ContactFields.h"
#include "oscar/families.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// The contact's key; empty for a name that is no contact's (which no entry holds).
std::u16string KeyOf(const StoredItem& contact) {
    // An empty key makes every caller skip the item.
    return ContactKeyOf(platform::ToUtf16(contact.name)).value_or(std::u16string());
}

std::u16string ShownName(const StoredItem& contact, const std::u16string& key) {
    // The stored contact name when there is one, else the key itself.
    return StoredContactName(contact).value_or(key);
}

}  // namespace

RosterChanges::RosterChanges(const ServerRosterBuilder& signedOn) {
    for (const auto& [id, group] : signedOn.Groups()) {
        // Group 0 is the root and is kept only for its order. Groups whose name CleanName rejects
        // are left out.
        if (const auto name = CleanName(platform::ToUtf16(group.name)); name && id != 0) {
            groups_[id] = *name;
        }
    }
    if (const auto root = signedOn.Groups().find(0); root != signedOn.Groups().end()) {
        hasRoot_ = true;
        rootOrder_ = root->second.order;
    }
    for (const StoredItem& item : signedOn.PrivacyItems()) {
        if (const auto entry = PrivacyEntryOf(item)) {
            // Through AddPrivacyItem, so the privacy item cap holds from the start.
            AddPrivacyItem(*entry, item);
        }
    }
    privacySettings_ = signedOn.PrivacySettings();
    for (const StoredItem& contact : signedOn.Contacts()) {
        if (std::u16string key = KeyOf(contact); !key.empty()) {
            contacts_.push_back({std::move(key), contact.groupId, contact.itemId,
                                 contact.awaitingAuthorisation, contact.name, contact.nickname});
        }
    }
}

std::vector<NetworkEvent> RosterChanges::Stored(std::uint16_t subtype, const StoredItem& item) {
    std::vector<NetworkEvent> events;
    // Applies one already parsed item and returns its events.
    Change(subtype, item, events);
    return events;
}

void RosterChanges::Change(std::uint16_t subtype, const StoredItem& item,
                           std::vector<NetworkEvent>& events) {
    // Privacy and settings items are taken first. Only items ChangePrivacy declines reach the
    // group and contact path, and any other subtype is ignored.
    if (ChangePrivacy(subtype, item, events)) {
        return;
    }
    if (subtype == roster::kAdd) {
        Add(item, events);
    } else if (subtype == roster::kUpdate) {
        Update(item, events);
    } else if (subtype == roster::kDelete) {
        Delete(item, events);
    }
}

// One item per entry of the UIN, so a contact in two groups gives two items, each with its own
// group and item id. Empty when the contact is not held.
std::vector<StoredItem> RosterChanges::ItemsOf(const std::u16string& uin) const {
    std::vector<StoredItem> items;
    for (const Entry& entry : contacts_) {
        if (entry.uin == uin) {
            StoredItem item;
            item.name = entry.name;
            item.groupId = entry.groupId;
            item.itemId = entry.itemId;
            item.type = kContactItem;
            item.nickname = entry.nickname;
            item.awaitingAuthorisation = entry.awaitingAuthorisation;
            items.push_back(std::move(item));
        }
    }
    return items;
}

// Item ids in contacts_ order; this is the member order Group writes.
std::vector<std::uint16_t> RosterChanges::MembersOf(std::uint16_t groupId) const {
    std::vector<std::uint16_t> members;
    for (const Entry& entry : contacts_) {
        if (entry.groupId == groupId) {
            members.push_back(entry.itemId);
        }
    }
    return members;
}

std::optional<std::uint16_t> RosterChanges::GroupId(const std::u16string& name) const {
    for (const auto& [id, groupName] : groups_) {
        if (groupName == name) {
            return id;
        }
    }
    return std::nullopt;
}

StoredItem RosterChanges::Group(std::uint16_t groupId) const {
    StoredItem group;
    // Empty name when the group is unknown.
    group.name = platform::ToUtf8(GroupName(groupId));
    group.groupId = groupId;
    group.type = kGroupItem;
    group.order = MembersOf(groupId);
    return group;
}

StoredItem RosterChanges::GroupWith(std::uint16_t groupId, std::uint16_t newMember) const {
    StoredItem group = Group(groupId);
    // Appended without checking whether it is already a member.
    group.order.push_back(newMember);
    return group;
}

StoredItem RosterChanges::GroupWithout(std::uint16_t groupId, std::uint16_t member) const {
    // Erasing every occurrence leaves the member out whether or not it was there before.
    StoredItem group = GroupWith(groupId, member);
    std::erase(group.order, member);
    return group;
}

// The root in its order, with every known group that its order misses at the end.
StoredItem RosterChanges::Root(std::vector<std::uint16_t> order) const {
    StoredItem root;
    root.type = kGroupItem;
    root.order = std::move(order);
    // For example, order {3, 1} with groups 1, 2 and 3 known gives {3, 1, 2}.
    for (const auto& [id, name] : groups_) {
        if (std::find(root.order.begin(), root.order.end(), id) == root.order.end()) {
            root.order.push_back(id);
        }
    }
    return root;
}

StoredItem RosterChanges::RootWith(std::uint16_t newGroup) const {
    StoredItem root = Root(rootOrder_);
    // Appended after the filled-in known groups.
    root.order.push_back(newGroup);
    return root;
}

StoredItem RosterChanges::RootWithout(std::uint16_t group) const {
    StoredItem root = Root(rootOrder_);
    // Erasing after the fill-in removes the group even when only groups_ supplied it.
    std::erase(root.order, group);
    return root;
}

// An id counts as used when any contact entry, any privacy item or the settings item holds it.
// Group ids are not looked at.
bool RosterChanges::ItemIdUsed(std::uint16_t itemId) const {
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Entry& entry) { return entry.itemId == itemId; }) ||
           std::any_of(privacy_.begin(), privacy_.end(),
                       [&](const auto& entry) {
                           return std::any_of(
                               entry.second.begin(), entry.second.end(),
                               [&](const StoredItem& item) { return item.itemId == itemId; });
                       }) ||
           (privacySettings_ && privacySettings_->itemId == itemId);
}

std::vector<StoredItem> RosterChanges::PrivacyItemsOf(const PrivacyEntry& entry) const {
    // Privacy items are keyed by (list, UIN) and returned as a copy.
    const auto items = privacy_.find({entry.list, entry.uin});
    return items == privacy_.end() ? std::vector<StoredItem>() : items->second;
}

bool RosterChanges::HoldsPrivacy(const PrivacyEntry& entry) const {
    return privacy_.contains({entry.list, entry.uin});
}

void RosterChanges::AddPrivacyItem(const PrivacyEntry& entry, const StoredItem& item) {
    // The cap counts items over all lists. Items past it are dropped, so their UIN may stay
    // unlisted.
    if (privacyItems_ < kMaxStoredItems) {
        privacy_[{entry.list, entry.uin}].push_back(item);
        ++privacyItems_;
    }
}

bool RosterChanges::ChangePrivacy(std::uint16_t subtype, const StoredItem& item,
                                  std::vector<NetworkEvent>& events) {
    if (item.type == kPrivacySettingsItem) {
        if (subtype == roster::kDelete) {
            // Delete clears the settings. Add or update replaces them, and the item is consumed
            // either way.
            privacySettings_.reset();
        } else {
            privacySettings_ = item;
        }
        return true;
    }
    if (!PrivacyListOfItem(item.type)) {
        return false;
    }
    const auto entry = PrivacyEntryOf(item);
    // A malformed privacy item, or an update, is consumed without any change. An update leaves the
    // list membership as it was.
    if (!entry || subtype == roster::kUpdate) {
        return true;
    }
    // An event fires only when the (list, UIN) membership flips. A second item for the same UIN
    // adds none, and deleting one of two leaves the UIN listed.
    const bool wasListed = HoldsPrivacy(*entry);
    if (subtype == roster::kAdd) {
        AddPrivacyItem(*entry, item);
    } else if (const auto items = privacy_.find({entry->list, entry->uin});
               items != privacy_.end()) {
        // Delete matches by group and item id, and the count erased comes off the cap's counter.
        // An emptied list entry is removed, so HoldsPrivacy turns false.
        privacyItems_ -= std::erase_if(items->second, [&](const StoredItem& stored) {
            return stored.groupId == item.groupId && stored.itemId == item.itemId;
        });
        if (items->second.empty()) {
            privacy_.erase(items);
        }
    }
    if (const bool listed = HoldsPrivacy(*entry); listed != wasListed) {
        events.push_back(network_event::PrivacyChanged{*entry, listed});
    }
    return true;
}

bool RosterChanges::GroupIdUsed(std::uint16_t groupId) const {
    // 0 counts as used for the root even when no root item is known.
    return groupId == 0 || groups_.contains(groupId);
}

std::optional<std::vector<NetworkEvent>> RosterChanges::Apply(std::uint16_t subtype, Bytes data) {
    std::vector<StoredItem> items;
    ByteReader reader(data);
    // Every item is parsed before any is applied, so a malformed item returns nullopt with nothing
    // changed. Empty data gives no events.
    while (!reader.AtEnd()) {
        auto item = ReadStoredItem(reader);
        if (!item) {
            return std::nullopt;
        }
        items.push_back(std::move(*item));
    }
    std::vector<NetworkEvent> events;
    for (const StoredItem& item : items) {
        Change(subtype, item, events);
    }
    return events;
}

bool RosterChanges::Holds(const std::u16string& uin) const {
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Entry& entry) { return entry.uin == uin; });
}

std::u16string RosterChanges::GroupName(std::uint16_t groupId) const {
    const auto group = groups_.find(groupId);
    return group == groups_.end() ? std::u16string() : group->second;
}

std::u16string RosterChanges::ShownGroupOf(const std::u16string& uin) const {
    const auto entry = std::find_if(contacts_.begin(), contacts_.end(),
                                    [&](const Entry& e) { return e.uin == uin; });
    // The group of the contact's first entry. Empty when the contact is not held or its group is
    // unknown.
    return entry == contacts_.end() ? std::u16string() : GroupName(entry->groupId);
}

void RosterChanges::ReportMove(const std::u16string& uin, const std::u16string& before,
                               std::vector<NetworkEvent>& events) const {
    // No event once the contact is gone; Delete reports ContactDeleted instead.
    if (!Holds(uin)) {
        return;
    }
    if (std::u16string after = ShownGroupOf(uin); after != before) {
        events.push_back(network_event::ContactMoved{uin, std::move(after)});
    }
}

void RosterChanges::Add(const StoredItem& item, std::vector<NetworkEvent>& events) {
    // For the root only its order is kept.
    if (item.type == kGroupItem && item.groupId == 0) {
        hasRoot_ = true;
        rootOrder_ = item.order;
        return;
    }
    if (item.type == kGroupItem) {
        // A rejected name is ignored with no event. An add for a known id overwrites its name.
        if (const auto name = CleanName(platform::ToUtf16(item.name))) {
            groups_[item.groupId] = *name;
            events.push_back(network_event::GroupAdded{*name});
        }
        return;
    }
    const std::u16string uin = KeyOf(item);
    // Non-contact types, keyless names and contacts past the cap are ignored.
    if (item.type != kContactItem || uin.empty() || contacts_.size() >= kMaxStoredItems) {
        return;
    }
    // A contact put into a second group is still one contact of the list.
    const bool listed = Holds(uin);
    // Taken before the new entry is appended, so ReportMove compares old against new.
    const std::u16string before = ShownGroupOf(uin);
    if (!listed) {
        // Only a first entry announces the contact, as offline, with authorisation from the item's
        // mark.
        events.push_back(network_event::ContactAdded{
            {uin, ShownName(item, uin), GroupName(item.groupId), ContactStatus::Offline,
             item.awaitingAuthorisation ? Authorisation::Awaited : Authorisation::Granted}});
    }
    contacts_.push_back(
        {uin, item.groupId, item.itemId, item.awaitingAuthorisation, item.name, item.nickname});
    if (listed) {
        ReportMove(uin, before, events);
    }
}

void RosterChanges::Update(const StoredItem& item, std::vector<NetworkEvent>& events) {
    // An unknown id is stored with no event. GroupRenamed fires only when the known name differs,
    // and a rejected name changes nothing.
    if (item.type == kGroupItem && item.groupId != 0) {
        const auto name = CleanName(platform::ToUtf16(item.name));
        const auto known = groups_.find(item.groupId);
        if (!name) {
            return;
        }
        if (known != groups_.end() && known->second != *name) {
            events.push_back(network_event::GroupRenamed{known->second, *name});
        }
        groups_[item.groupId] = *name;
        return;
    }
    if (item.type == kGroupItem && item.groupId == 0) {
        hasRoot_ = true;
        rootOrder_ = item.order;
        return;
    }
    const std::u16string uin = KeyOf(item);
    // Updates for contacts not held are ignored, including keyless names, since an empty key is
    // never held.
    if (item.type != kContactItem || !Holds(uin)) {
        return;
    }
    // Sent on every update, even when the name is unchanged.
    events.push_back(network_event::ContactRenamed{uin, ShownName(item, uin)});
    for (Entry& entry : contacts_) {
        // Only the entry with the same group and item id takes the new nickname and mark; the
        // entry's stored name is kept.
        if (entry.uin == uin && entry.groupId == item.groupId && entry.itemId == item.itemId) {
            entry.nickname = item.nickname;
        }
        if (entry.uin == uin && entry.groupId == item.groupId && entry.itemId == item.itemId &&
            entry.awaitingAuthorisation != item.awaitingAuthorisation) {
            entry.awaitingAuthorisation = item.awaitingAuthorisation;
            // The contact authorised the user: the server took the mark off.
            events.push_back(network_event::AuthorisationChanged{
                uin,
                item.awaitingAuthorisation ? Authorisation::Awaited : Authorisation::Granted,
                {}});
        }
    }
}

void RosterChanges::Delete(const StoredItem& item, std::vector<NetworkEvent>& events) {
    if (item.type == kGroupItem) {
        // The event carries the last known name. Contact entries in that group stay, and the root,
        // absent from groups_, is ignored.
        if (const auto known = groups_.find(item.groupId); known != groups_.end()) {
            events.push_back(network_event::GroupDeleted{known->second});
            groups_.erase(known);
        }
        return;
    }
    const std::u16string uin = KeyOf(item);
    // Taken before the erase. A non-contact item, or one matching no entry, changes nothing.
    const std::u16string before = ShownGroupOf(uin);
    if (item.type != kContactItem || std::erase_if(contacts_, [&](const Entry& entry) {
                                         return entry.uin == uin && entry.groupId == item.groupId &&
                                                entry.itemId == item.itemId;
                                     }) == 0) {
        return;
    }
    // Moved to another group (added there, deleted here) or in two groups: still listed.
    if (!Holds(uin)) {
        events.push_back(network_event::ContactDeleted{uin});
        return;
    }
    ReportMove(uin, before, events);
}

}  // namespace protocol::oscar
