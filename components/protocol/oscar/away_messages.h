// Away messages (location family 0x0002): asking the server for a contact's away text and
// reading its answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

struct AwayText {
    std::string uin;
    std::u16string text;  // plain text, HTML removed; empty when the contact left none
};

// SNAC(02,15): the contact's away text.
Command AwayTextQuery(std::string_view uin);
// SNAC(02,06): the user info that answers it; nullopt when malformed.
std::optional<AwayText> ParseAwayTextReply(Bytes data);

}  // namespace protocol::oscar
