// Presence: the user-info block that names a contact and carries its status, the ICQ
// status words, and the commands that set the user's own status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ContactStatus.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

struct UserInfo {
    std::string uin;
    std::optional<std::uint32_t> status;  // flags << 16 | status word, when given
};

// Reads one user-info block from `reader` (which is then just past it); nullopt when it is
// cut short.
std::optional<UserInfo> ReadUserInfo(ByteReader& reader);

// An online contact's status from its status word; a missing status is plain online.
ContactStatus StatusOfWord(std::optional<std::uint32_t> status);
std::uint16_t WordOfStatus(ContactStatus status);

Command SetStatusCommand(ContactStatus status);

}  // namespace protocol::oscar
