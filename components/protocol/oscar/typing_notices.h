// Typing notifications (SNAC 04,14): whether a contact is typing a message to the user, or
// the user to a contact. Servers pass them on only between clients that asked for them in
// their message parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Network.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

struct TypingNotice {
    std::string uin;
    TypingState state = TypingState::None;
};

Command TypingCommand(std::string_view uin, TypingState state);
// nullopt when malformed or of a state this client does not know.
std::optional<TypingNotice> ParseTypingNotice(Bytes data);

}  // namespace protocol::oscar
