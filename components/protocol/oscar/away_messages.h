// Away messages (location family 0x0002): leaving the user's own away text, asking the
// server for a contact's and reading its answer.
#pragma once

#include <cstddef>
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

// The longest own away text left with the server, in UTF-16 units.
inline constexpr std::size_t kMaxAwayTextUnits = 1000;

// SNAC(02,04): leaves `text` (at most kMaxAwayTextUnits) for those who ask; an empty text
// takes it back.
Command SetAwayTextCommand(std::u16string_view text);
// SNAC(02,15): the contact's away text.
Command AwayTextQuery(std::string_view uin);
// SNAC(02,06): the user info that answers it; nullopt when malformed.
std::optional<AwayText> ParseAwayTextReply(Bytes data);

}  // namespace protocol::oscar
