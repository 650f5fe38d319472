// Changes to the stored contact list that the server pushes while the user is signed on,
// as when another client of the same account edits the list: contacts and groups added,
// contacts renamed, contacts deleted (SNAC(13,08), (13,09) and (13,0A)). They become the
// library's contact events, measured against the list the session signed on with.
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

  private:
    struct Entry {
        std::u16string uin;
        std::uint16_t groupId = 0;
        std::uint16_t itemId = 0;
    };

    void Add(const StoredItem& item, std::vector<NetworkEvent>& events);
    void Update(const StoredItem& item, std::vector<NetworkEvent>& events);
    void Delete(const StoredItem& item, std::vector<NetworkEvent>& events);
    bool Holds(const std::u16string& uin) const;
    std::u16string GroupName(std::uint16_t groupId) const;

    std::map<std::uint16_t, std::u16string> groups_;  // by id, shown names only
    std::vector<Entry> contacts_;                     // one per item: a contact may sit twice
};

}  // namespace protocol::oscar
