/*
 * Reads the server-stored contact list and writes its items back. ReadStoredItem turns the raw
 * name, ids, class and TLV block into a StoredItem. ServerRosterBuilder::Add collects items part
 * by part and sorts them by class. Build then orders groups by the root's order and contacts by
 * group and member order, and drops duplicates to make a Roster. WriteStoredItem does the reverse
 * for edits and emits only the fields ReadStoredItem keeps, so an item read and written back
 * carries its nickname, order, authorisation mark and privacy settings.
 */
#include "oscar/server_roster.h"

#include <algorithm>
#include <set>

#include "ContactFields.h"
#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/tlv.h"
#include "platform/utf.h"

namespace protocol::oscar {

namespace {

// ReadStoredItem picks these TLV types out of an item's block, and WriteStoredItem emits them
// again.
constexpr std::uint16_t kOrderTlv = 0x00C8;
constexpr std::uint16_t kNicknameTlv = 0x0131;
constexpr std::uint16_t kAwaitingAuthorisationTlv = 0x0066;
constexpr std::uint16_t kPrivacyModeTlv = 0x00CA;
// Such a list takes about a megabyte on the wire.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

// Reads the order TLV as consecutive 16-bit ids. An odd last byte is left unread, and an item
// without the TLV gets an empty order.
std::vector<std::uint16_t> ReadOrder(const TlvList& tlvs) {
    std::vector<std::uint16_t> order;
    if (const Tlv* tlv = tlvs.Find(kOrderTlv)) {
        ByteReader reader(tlv->value);
        while (reader.Remaining() >= 2) {
            order.push_back(reader.U16());
        }
    }
    return order;
}

// Position of `id` in `order`, or past its end for ids it does not list.
std::size_t RankIn(const std::vector<std::uint16_t>& order, std::uint16_t id) {
    // With order {5, 2}, id 2 ranks 1 and an unlisted id 9 ranks 2, the order's size. So in a
    // stable sort, unlisted ids land after every listed one.
    const auto found = std::find(order.begin(), order.end(), id);
    return static_cast<std::size_t>(found - order.begin());
}

}  // namespace

std::optional<StoredItem> ReadStoredItem(ByteReader& reader) {
    StoredItem item;
    // The name, the three ids and the TLV block are read in wire order, and failure is checked
    // only afterwards. One check therefore covers an item cut short at any field.
    item.name = AsString(reader.TakeU16Sized());
    item.groupId = reader.U16();
    item.itemId = reader.U16();
    item.type = reader.U16();
    const auto tlvs = TlvList::Parse(reader.TakeU16Sized());
    if (reader.Failed() || !tlvs) {
        return std::nullopt;
    }
    if (const auto nickname = tlvs->Text(kNicknameTlv)) {
        item.nickname = *nickname;
    }
    item.order = ReadOrder(*tlvs);
    // The authorisation mark is the TLV's presence alone; its value is not read.
    item.awaitingAuthorisation = tlvs->Find(kAwaitingAuthorisationTlv) != nullptr;
    // Only the privacy settings item keeps its other TLVs; for any other class they are dropped
    // here and never written back.
    if (item.type != kPrivacySettingsItem) {
        return item;
    }
    ByteWriter others;
    // The mode is taken only from a one-byte TLV, and a mode TLV of any other size is dropped.
    // Every other TLV is re-encoded into otherSettings, which WriteStoredItem appends unchanged.
    for (const Tlv& tlv : tlvs->All()) {
        if (tlv.type != kPrivacyModeTlv) {
            others.Tlv(tlv.type, tlv.value);
        } else if (tlv.value.size() == 1) {
            item.privacyMode = tlv.value[0];
        }
    }
    item.otherSettings = others.Take();
    return item;
}

std::optional<PrivacyList> PrivacyListOfItem(std::uint16_t type) {
    switch (type) {
        case kIgnoredItem:
            return PrivacyList::Ignored;
        case kVisibleItem:
            return PrivacyList::Visible;
        case kInvisibleItem:
            return PrivacyList::Invisible;
        default:
            return std::nullopt;
    }
}

// Ignored falls out of the switch to kIgnoredItem, as does any value other than the three named
// ones.
std::uint16_t ItemClassOf(PrivacyList list) {
    switch (list) {
        case PrivacyList::Visible:
            return kVisibleItem;
        case PrivacyList::Invisible:
            return kInvisibleItem;
        case PrivacyList::Ignored:
            break;
    }
    return kIgnoredItem;
}

std::optional<PrivacyEntry> PrivacyEntryOf(const StoredItem& item) {
    const auto list = PrivacyListOfItem(item.type);
    // The name becomes a key only for a privacy list class, so a contact or group item yields
    // nullopt whatever its name.
    auto key = list ? ContactKeyOf(platform::ToUtf16(item.name)) : std::nullopt;
    if (!key) {
        return std::nullopt;
    }
    return PrivacyEntry{std::move(*key), *list};
}

void WriteStoredItem(ByteWriter& writer, const StoredItem& item) {
    ByteWriter tlvs;
    if (!item.nickname.empty()) {
        tlvs.Tlv(kNicknameTlv, item.nickname);
    }
    // Every group item carries the order TLV, even an empty one when it has no members; other
    // classes never carry it.
    if (item.type == kGroupItem) {
        ByteWriter order;
        for (const std::uint16_t id : item.order) {
            order.U16(id);
        }
        tlvs.Tlv(kOrderTlv, order.Data());
    }
    if (item.awaitingAuthorisation) {
        tlvs.Tlv(kAwaitingAuthorisationTlv, Bytes{});
    }
    if (item.privacyMode) {
        const std::uint8_t mode = *item.privacyMode;
        tlvs.Tlv(kPrivacyModeTlv, Bytes(&mode, 1));
    }
    // otherSettings already holds encoded TLVs from ReadStoredItem, so it is appended raw.
    tlvs.Append(item.otherSettings);
    // The layout mirrors ReadStoredItem: length-prefixed name, group id, item id, class, then the
    // length-prefixed TLV block.
    writer.U16(static_cast<std::uint16_t>(item.name.size())).Append(item.name);
    writer.U16(item.groupId).U16(item.itemId).U16(item.type);
    writer.U16(static_cast<std::uint16_t>(tlvs.Size())).Append(tlvs.Data());
}

std::optional<std::u16string> StoredContactName(const StoredItem& contact) {
    if (auto nickname = CleanName(platform::ToUtf16(contact.nickname))) {
        return nickname;
    }
    return CleanName(platform::ToUtf16(contact.name));
}

bool ServerRosterBuilder::Add(Bytes data) {
    // bytes_ and items_ add up over every part, so the limits hold for the whole list. The byte
    // limit is checked before the part is parsed.
    bytes_ += data.size();
    if (bytes_ > kMaxBytes) {
        return false;
    }
    ByteReader reader(data);
    reader.U8();  // list format version
    // Each part carries its own item count. A part whose items end before the count does is
    // refused through a nullopt item.
    const std::uint16_t count = reader.U16();
    for (std::uint16_t i = 0; i < count; ++i) {
        auto item = ReadStoredItem(reader);
        if (!item || ++items_ > kMaxStoredItems) {
            return false;
        }
        if (item->type == kContactItem) {
            contacts_.push_back(std::move(*item));
        } else if (item->type == kGroupItem) {
            // A group id seen again keeps the position of its first arrival but takes the later
            // item's data.
            if (!groups_.contains(item->groupId)) {
                groupArrival_.push_back(item->groupId);
            }
            groups_[item->groupId] = std::move(*item);
        } else if (PrivacyListOfItem(item->type)) {
            privacy_.push_back(std::move(*item));
        } else if (item->type == kPrivacySettingsItem) {
            privacySettings_ = std::move(*item);
        }
        // Other items (presence settings, import times, ...) are not the client's.
    }
    // The last part ends with the time of the list's last change; nothing else may follow.
    return !reader.Failed() && (reader.Remaining() == 0 || reader.Remaining() == 4);
}

Roster ServerRosterBuilder::Build() const {
    Roster roster;
    std::vector<std::uint16_t> groupIds;
    // The root, id 0, is not a shown group; it only supplies the order.
    for (const std::uint16_t id : groupArrival_) {
        if (id != 0) {
            groupIds.push_back(id);
        }
    }
    const auto root = groups_.find(0);
    const std::vector<std::uint16_t> rootOrder =
        root != groups_.end() ? root->second.order : std::vector<std::uint16_t>{};
    // The sort is stable: groups the root lists come in its order, and the rest follow in arrival
    // order. For example, arrival {3, 8, 5} with root order {5, 3} gives {5, 3, 8}.
    std::stable_sort(groupIds.begin(), groupIds.end(), [&](std::uint16_t a, std::uint16_t b) {
        return RankIn(rootOrder, a) < RankIn(rootOrder, b);
    });
    std::map<std::uint16_t, std::u16string> groupNames;
    for (const std::uint16_t id : groupIds) {
        // A group whose name CleanName rejects gets no entry in groupNames, so its contacts show
        // under an empty group name. Two ids with the same clean name give one shown group.
        if (const auto name = CleanName(platform::ToUtf16(groups_.at(id).name))) {
            groupNames[id] = *name;
            if (std::find(roster.groups.begin(), roster.groups.end(), *name) ==
                roster.groups.end()) {
                roster.groups.push_back(*name);
            }
        }
    }
    // Contacts group by group in the server's order, then those of no known group.
    std::map<std::uint16_t, std::map<std::uint16_t, std::size_t>> memberRanks;
    for (const auto& [id, group] : groups_) {
        for (std::size_t rank = 0; rank < group.order.size(); ++rank) {
            memberRanks[id].emplace(group.order[rank], rank);
        }
    }
    std::map<std::uint16_t, std::size_t> groupRanks;
    for (std::size_t rank = 0; rank < groupIds.size(); ++rank) {
        groupRanks.emplace(groupIds[rank], rank);
    }
    struct Placed {
        std::size_t groupRank;
        std::size_t memberRank;
        const StoredItem* item;
    };
    std::vector<Placed> ordered;
    for (const StoredItem& contact : contacts_) {
        // A contact whose group id is 0 or unknown ranks groupIds.size(), after every known group.
        // A member missing from its group's order ranks the number of distinct ids that order
        // lists. Since an unknown group's map is empty, its contacts all rank 0 and keep their
        // arrival order.
        const auto group = groupRanks.find(contact.groupId);
        const auto& members = memberRanks[contact.groupId];
        const auto member = members.find(contact.itemId);
        ordered.push_back({group == groupRanks.end() ? groupIds.size() : group->second,
                           member == members.end() ? members.size() : member->second, &contact});
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const Placed& a, const Placed& b) {
        return std::pair(a.groupRank, a.memberRank) < std::pair(b.groupRank, b.memberRank);
    });
    std::set<std::u16string> seen;
    for (const Placed& placed : ordered) {
        const StoredItem* item = placed.item;
        const auto key = ContactKeyOf(platform::ToUtf16(item->name));
        // A contact may sit in several groups; the list shows it once, in the first of them
        // in the list's order (a contact of the list belongs to one group).
        if (!key || !seen.insert(*key).second) {
            continue;
        }
        // A contact shows its nickname or stored name, or else its key. Its group name is empty
        // when the group is unknown or unnamed, and every contact starts Offline.
        const auto group = groupNames.find(item->groupId);
        roster.contacts.push_back(
            {*key, StoredContactName(*item).value_or(*key),
             group == groupNames.end() ? std::u16string() : group->second, ContactStatus::Offline,
             item->awaitingAuthorisation ? Authorisation::Awaited : Authorisation::Granted});
    }
    // A UIN stored twice on one list is on it once.
    std::set<std::pair<PrivacyList, std::u16string>> listed;
    // Privacy items keep arrival order; those whose name is not a contact key are skipped.
    for (const StoredItem& item : privacy_) {
        auto entry = PrivacyEntryOf(item);
        if (entry && listed.emplace(entry->list, entry->uin).second) {
            roster.privacy.push_back(std::move(*entry));
        }
    }
    return roster;
}

Command RosterCheck() {
    // No stored copy: time 0 and no items, so the server sends the whole list.
    return {family::kRoster, roster::kCheck, ByteWriter().U32(0).U16(0).Take()};
}

Command RosterActivate() {
    return {family::kRoster, roster::kActivate, {}};
}

}  // namespace protocol::oscar
