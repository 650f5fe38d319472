// The contact list stored on the server (family 0x0013). It may come in several SNACs;
// each is added as it arrives and the roster is built when the last one is in. Only what
// a contact list shows is read: groups in the server's order, and contacts with their
// nicknames in their groups' order.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Network.h"
#include "oscar/byte_reader.h"
#include "oscar/byte_writer.h"
#include "oscar/command.h"

namespace protocol::oscar {

// One item of the stored list as the server sends it.
struct StoredItem {
    std::string name;  // UTF-8: a contact's UIN, a group's name
    std::uint16_t groupId = 0;
    std::uint16_t itemId = 0;
    std::uint16_t type = 0;
    std::string nickname;              // UTF-8, may be empty
    std::vector<std::uint16_t> order;  // a group's members, the root's groups
    // A contact listed before it authorised the user.
    bool awaitingAuthorisation = false;
    // The privacy settings item's mode: which of the visible and invisible lists applies.
    std::optional<std::uint8_t> privacyMode;
    // The privacy settings item's other TLVs (which classes of users may reach the user,
    // ...), sent back as they came.
    std::vector<std::uint8_t> otherSettings;
};
inline constexpr std::uint16_t kContactItem = 0x0000;
inline constexpr std::uint16_t kGroupItem = 0x0001;
inline constexpr std::uint16_t kVisibleItem = 0x0002;
inline constexpr std::uint16_t kInvisibleItem = 0x0003;
inline constexpr std::uint16_t kPrivacySettingsItem = 0x0004;
inline constexpr std::uint16_t kIgnoredItem = 0x000E;
// The privacy mode in which all but those on the invisible list see the user.
inline constexpr std::uint8_t kAllButInvisibleList = 4;

// The privacy list an item of class `type` puts its UIN on; nullopt for other classes.
std::optional<PrivacyList> PrivacyListOfItem(std::uint16_t type);
std::uint16_t ItemClassOf(PrivacyList list);
// The entry a privacy list item stands for; nullopt for another item, or one whose name
// is no contact's key.
std::optional<PrivacyEntry> PrivacyEntryOf(const StoredItem& item);
// Far above the server's own limits on a list; past it a list is refused, not held.
inline constexpr std::size_t kMaxStoredItems = 20000;

// Reads one item; nullopt (and the reader failed) when it is cut short.
std::optional<StoredItem> ReadStoredItem(ByteReader& reader);
// The item as the client sends it in an insert or an update: the nickname, the order and
// the mark of awaited authorisation are all of it that the client keeps.
void WriteStoredItem(ByteWriter& writer, const StoredItem& item);
// The name a stored contact is shown by: its nickname, or else its UIN or screen name as
// stored (an AIM screen name keeps its capitals and blanks); nullopt when neither is usable.
std::optional<std::u16string> StoredContactName(const StoredItem& contact);

class ServerRosterBuilder {
  public:
    // False when the data is malformed or the roster grows past what any real list holds
    // (in items, or in bytes: a few items of 64 KiB each part would pass any item count).
    bool Add(Bytes data);
    Roster Build() const;

    const std::vector<StoredItem>& Contacts() const { return contacts_; }
    const std::map<std::uint16_t, StoredItem>& Groups() const { return groups_; }
    // The privacy lists' items and the privacy settings item.
    const std::vector<StoredItem>& PrivacyItems() const { return privacy_; }
    const std::optional<StoredItem>& PrivacySettings() const { return privacySettings_; }

  private:
    std::vector<StoredItem> contacts_;
    std::vector<StoredItem> privacy_;
    std::optional<StoredItem> privacySettings_;
    std::map<std::uint16_t, StoredItem> groups_;  // by group id; id 0 is the root
    std::vector<std::uint16_t> groupArrival_;
    std::size_t items_ = 0;
    std::size_t bytes_ = 0;
};

// Asks for the list (the client has none stored), and tells the server the client uses it.
Command RosterCheck();
Command RosterActivate();

}  // namespace protocol::oscar
