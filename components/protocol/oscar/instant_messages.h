// Instant messages (family 0x0004): sending plain text on channel 1, reading what arrives
// on channel 1 and the old ICQ channel 4, the server's acknowledgement, and the session's
// message parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Network.h"
#include "oscar/byte_reader.h"
#include "oscar/command.h"

namespace protocol::oscar {

// The most UTF-16 units one message carries: as UCS-2 that stays well inside the 8000
// bytes servers take in one message; longer texts go as several messages.
inline constexpr std::size_t kMaxMessageUnits = 3000;

using MessageCookie = std::uint64_t;

// What a message is to its recipient.
enum class MessageKind : std::uint8_t {
    Written,    // by the user: kept by the server while the contact is offline
    Automatic,  // an automatic answer: marked as one, and never kept for later
};

// Channel 1, asking the server to acknowledge it. `text` holds at most kMaxMessageUnits
// units.
Command SendMessageCommand(MessageCookie cookie, std::string_view uin, std::u16string_view text,
                           MessageKind kind = MessageKind::Written);

struct ReceivedMessage {
    std::string uin;
    std::u16string text;  // plain text, HTML removed
    // Seconds since 1970 UTC when it was sent, for one the server kept; 0 for a live one.
    std::uint32_t sentUnixTime = 0;
    // The sender's client answered automatically (an away message).
    bool automatic = false;
};

// SNAC(04,07). nullopt for a malformed message and for kinds that carry no text for the
// user (rich-text channel 2, typing notices, authorization requests ...).
std::optional<ReceivedMessage> ParseReceivedMessage(Bytes data);
// SNAC(04,0C): the cookie of the message the server took; nullopt when malformed.
std::optional<MessageCookie> ParseServerAck(Bytes data);
// SNAC(04,01): why the server did not take a message; Other when its code says nothing
// more or is missing.
RefusalReason ParseMessageError(Bytes data);

// The parameters of the message channels, and the request for the server's limits.
Command MessageParametersRequest();
Command SetMessageParameters();

}  // namespace protocol::oscar
