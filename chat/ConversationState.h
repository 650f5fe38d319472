// One contact's conversation: its newest messages and what the user was writing when the
// conversation was last left.
#pragma once

#include <cstddef>
#include <optional>

#include "BoundedRing.h"
#include "CItems.h"
#include "ConversationMessage.h"

namespace nuv {

inline constexpr std::size_t kMaxConversationMessages = 30;

class ConversationState {
  public:
    using Messages = BoundedRing<ConversationMessage, kMaxConversationMessages>;

    // Oldest first, at most kMaxConversationMessages.
    const Messages& GetMessages() const { return messages_; }
    // Appends `message`; a full conversation lets its oldest message go first. Returns
    // whether one went. The sender's name is kept once for the messages that went by it.
    bool Append(ConversationMessage message);
    // The message with `id` takes `state` (and, when it failed, `why`). False when the
    // conversation holds no message with that id (it never came here, or it went past the
    // limit) or `id` names none.
    bool SetDeliveryState(protocol::MessageId id, DeliveryState state,
                          FailureReason why = FailureReason::None);
    // The message at `index` (oldest first, within the messages kept) was an automatic
    // answer.
    void MarkAutomatic(std::size_t index);
    // The position of the message with `id`, oldest first; nullopt as above.
    std::optional<std::size_t> Find(protocol::MessageId id) const;

    // The input box when the conversation was last left, and its caret.
    CItems unsentInput;
    int caret = 0;
    // Messages received since the conversation was last on screen.
    int waiting = 0;

  private:
    Messages messages_;
};

}  // namespace nuv
