/*
 * Keeps one conversation's messages in a bounded ring and finds them by the library's message id.
 * Append first shares the new message's sender name with the earliest kept message that went by
 * the same name, then hands the message to the ring. SetDeliveryState and MarkAutomatic change a
 * kept message in place, by id through Find or by index.
 */
#include "ConversationState.h"

#include <utility>

namespace nuv {

bool ConversationState::Append(ConversationMessage message) {
    for (const ConversationMessage& kept : messages_) {
        // ShareWith takes the kept copy only when the names match, so the first match ends the
        // search. With no match the message keeps its own copy.
        if (message.sender.ShareWith(kept.sender)) {
            break;
        }
    }
    return messages_.Append(std::move(message));
}

std::optional<std::size_t> ConversationState::Find(protocol::MessageId id) const {
    // Many messages carry kNoMessageId, so it must find none rather than the first of them.
    if (id == protocol::kNoMessageId) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

bool ConversationState::SetDeliveryState(protocol::MessageId id, DeliveryState state,
                                         FailureReason why) {
    const auto index = Find(id);
    if (!index) {
        return false;
    }
    ConversationMessage& message = messages_[*index];
    message.delivery = state;
    message.failure = state == DeliveryState::Failed ? why : FailureReason::None;
    return true;
}

void ConversationState::MarkAutomatic(std::size_t index) {
    if (index < messages_.size()) {
        messages_[index].automatic = true;
    }
}

}  // namespace nuv
