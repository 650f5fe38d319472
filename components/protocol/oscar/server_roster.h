// The contact list stored on the server (family 0x0013). It may come in several SNACs;
// each is added as it arrives and the roster is built when the last one is in. Only what
// a contact list shows is read: groups in the server's order, and contacts with their
// nicknames in their groups' order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "network.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

class ServerRosterBuilder {
  public:
    // False when the data is malformed or the roster grows past what any real list holds
    // (in items, or in bytes: a few items of 64 KiB each part would pass any item count).
    bool Add(Bytes data);
    Roster Build() const;

  private:
    struct Item {
        std::string name;  // UTF-8
        std::uint16_t groupId = 0;
        std::uint16_t itemId = 0;
        std::string nickname;              // UTF-8, may be empty
        std::vector<std::uint16_t> order;  // a group's members, the root's groups
    };

    std::vector<Item> contacts_;
    std::map<std::uint16_t, Item> groups_;  // by group id; id 0 is the root
    std::vector<std::uint16_t> groupArrival_;
    std::size_t items_ = 0;
    std::size_t bytes_ = 0;
};

// Asks for the list (the client has none stored), and tells the server the client uses it.
Command RosterCheck();
Command RosterActivate();

}  // namespace protocol::oscar
