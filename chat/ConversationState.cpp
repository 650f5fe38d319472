#include "ConversationState.h"

#include <algorithm>
#include <utility>

namespace nuv {

bool ConversationState::Append(ConversationMessage message) {
    const bool full = messages_.size() >= kMaxConversationMessages;
    if (full) {
        messages_.pop_front();
    }
    messages_.push_back(std::move(message));
    return full;
}

std::optional<std::size_t> ConversationState::Find(protocol::MessageId id) const {
    if (id == protocol::kNoMessageId) {
        return std::nullopt;
    }
    const auto found = std::find_if(messages_.begin(), messages_.end(),
                                    [id](const ConversationMessage& m) { return m.id == id; });
    if (found == messages_.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - messages_.begin());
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
