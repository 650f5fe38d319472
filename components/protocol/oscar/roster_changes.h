// Changes to the stored contact list that the server pushes while the user is signed on,
// as when another client of the same account edits the list: contacts and groups added,
// renamed, moved and deleted, and UINs put on the privacy lists or taken off (SNAC(13,08),
// (13,09) and (13,0A)). They become the library's contact events, measured against the
// list the session signed on with.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Network.h"
#include "oscar/byte_reader.h"
#include "oscar/server_roster.h"

namespace protocol::oscar {

class RosterChanges {
  public:
    RosterChanges() = default;
    // Starts from the list the session signed on with.
    explicit RosterChanges(const ServerRosterBuilder& signedOn);

    // The events of one change command (13,08, 13,09 or 13,0A); nullopt when its items
    // do not read cleanly, and then nothing of it is applied.
    std::optional<std::vector<NetworkEvent>> Apply(std::uint16_t subtype, Bytes data);
    // The events of an edit (13,08, 13,09 or 13,0A) the server stored for the client, as if
    // it had told so.
    std::vector<NetworkEvent> Stored(std::uint16_t subtype, const StoredItem& item);
    // The items that list the contact, as the client sends them back.
    std::vector<StoredItem> ItemsOf(const std::u16string& uin) const;

    // Whether the list holds a contact of this key.
    bool Holds(const std::u16string& uin) const;
    // The items that put the entry on its list, as the client sends them back.
    std::vector<StoredItem> PrivacyItemsOf(const PrivacyEntry& entry) const;
    bool HoldsPrivacy(const PrivacyEntry& entry) const;
    // The privacy settings item; nullopt while the list has none.
    const std::optional<StoredItem>& PrivacySettings() const { return privacySettings_; }
    // The id of the shown group of this name; nullopt when the list has none.
    std::optional<std::uint16_t> GroupId(const std::u16string& name) const;
    // The group as the client sends it, its order the contacts it holds.
    StoredItem Group(std::uint16_t groupId) const;
    // Whether the group holds no contact.
    bool GroupEmpty(std::uint16_t groupId) const { return MembersOf(groupId).empty(); }
    // The group as the client sends it with `newMember` added to its order.
    StoredItem GroupWith(std::uint16_t groupId, std::uint16_t newMember) const;
    // The group as the client sends it with `member` taken out of its order.
    StoredItem GroupWithout(std::uint16_t groupId, std::uint16_t member) const;
    // The root group as the client sends it with `newGroup` added to its order; whether the
    // list has a root (to update) or not (to insert).
    StoredItem RootWith(std::uint16_t newGroup) const;
    // The root group as the client sends it with `group` taken out of its order.
    StoredItem RootWithout(std::uint16_t group) const;
    bool HasRoot() const { return hasRoot_; }
    // Whether an item or group id is taken.
    bool ItemIdUsed(std::uint16_t itemId) const;
    bool GroupIdUsed(std::uint16_t groupId) const;

  private:
    struct Entry {
        std::u16string uin;
        std::uint16_t groupId = 0;
        std::uint16_t itemId = 0;
        bool awaitingAuthorisation = false;
        std::string name;      // as stored: an AIM screen name keeps its capitals
        std::string nickname;  // UTF-8, may be empty
    };

    // Add, Update or Delete, as the 13,08 / 13,09 / 13,0A `subtype` says.
    void Change(std::uint16_t subtype, const StoredItem& item, std::vector<NetworkEvent>& events);
    void Add(const StoredItem& item, std::vector<NetworkEvent>& events);
    void Update(const StoredItem& item, std::vector<NetworkEvent>& events);
    void Delete(const StoredItem& item, std::vector<NetworkEvent>& events);
    // The same for the items of the privacy lists and the privacy settings; false for any
    // other item.
    bool ChangePrivacy(std::uint16_t subtype, const StoredItem& item,
                       std::vector<NetworkEvent>& events);
    void AddPrivacyItem(const PrivacyEntry& entry, const StoredItem& item);
    std::u16string GroupName(std::uint16_t groupId) const;
    // The group the contact is shown in: that of the first item that lists it.
    std::u16string ShownGroupOf(const std::u16string& uin) const;
    // Reports a move when the contact, still listed, is shown in another group than `before`.
    void ReportMove(const std::u16string& uin, const std::u16string& before,
                    std::vector<NetworkEvent>& events) const;
    StoredItem Root(std::vector<std::uint16_t> order) const;
    std::vector<std::uint16_t> MembersOf(std::uint16_t groupId) const;

    std::map<std::uint16_t, std::u16string> groups_;  // by id, shown names only
    std::vector<Entry> contacts_;                     // one per item: a contact may sit twice
    std::vector<std::uint16_t> rootOrder_;
    // The items of each entry (a UIN may be stored twice on a list), found by entry: a
    // server may push thousands of them.
    std::map<std::pair<PrivacyList, std::u16string>, std::vector<StoredItem>> privacy_;
    std::size_t privacyItems_ = 0;
    std::optional<StoredItem> privacySettings_;
    bool hasRoot_ = false;
};

}  // namespace protocol::oscar
