// One message of a conversation as it happened. The message list's rows are drawn from
// these; what a row shows of its message is the drawing's business.
#pragma once

#include <cstdint>

#include "MessageDirection.h"
#include "MessageText.h"
#include "Network.h"
#include "SenderName.h"
#include "win32/types.h"

namespace nuv {

// What became of a message the user sent; a received message has none.
enum class DeliveryState : std::uint8_t { None, Waiting, Sent, Failed };
// Why a message the user sent failed.
enum class FailureReason : std::uint8_t {
    None,
    NoNetwork,         // no protocol took it
    RecipientOffline,  // the server keeps nothing for a contact who is offline
    Refused,           // the server did not take it
};

// The fields are in the order that leaves no gaps between them: a conversation keeps many.
struct ConversationMessage {
    // The library's id of a message the user sent, by which the network's news about it
    // finds it; kNoMessageId for a received message and for one the library did not take.
    protocol::MessageId id = protocol::kNoMessageId;
    // The name the sender went by then: the contact's display name or the user's own label.
    SenderName sender;
    MessageText text;
    // Seconds since 1970-01-01 UTC: when it arrived or was sent (the network gives no time
    // of its own).
    DWORD unixTime = 0;
    MessageDirection direction = MessageDirection::Received;
    DeliveryState delivery = DeliveryState::None;
    FailureReason failure = FailureReason::None;  // only of a failed message
    // Sent by a client on its own (an away message), not written by a person.
    bool automatic = false;
};

}  // namespace nuv
