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

bool ConversationState::SetDeliveryState(protocol::MessageId id, DeliveryState state) {
    if (id == protocol::kNoMessageId) {
        return false;
    }
    const auto found = std::find_if(messages_.begin(), messages_.end(),
                                    [id](const ConversationMessage& m) { return m.id == id; });
    if (found == messages_.end()) {
        return false;
    }
    found->delivery = state;
    return true;
}

}  // namespace nuv
