// News from the library that the program's event handler has no operation for: one upward
// channel beside CProtocolEventHandler, whose operations are fixed. The variant only grows;
// a receiver handles every kind it knows.
#pragma once

#include <string>
#include <variant>

#include "Network.h"

class CCLItem;

namespace protocol {

namespace notice {
// The server took the message that SendTextMessageTo numbered `id`: delivered, or kept for
// its offline recipient.
struct MessageSent {
    MessageId id;
};
// The server refused it (its recipient cannot get it now): it left the outbox and is not
// sent again; the user may write it anew.
struct MessageRefused {
    MessageId id;
    RefusalReason reason = RefusalReason::Other;
};
// `contact` is typing to the user, paused, or stopped.
struct TypingChanged {
    CCLItem* contact;
    TypingState state;
};
// The last `messages` messages that OnReceivMessage brought from `contact` were its client's
// automatic answer, not written by the person.
struct AutomaticAnswerReceived {
    CCLItem* contact;
    int messages = 1;
};
// The library answered `contact`'s message with the user's away message `text`, marked as
// automatic; the notices about it carry `id`.
struct AutomaticAnswerSent {
    CCLItem* contact;
    MessageId id;
    std::u16string text;
};
}  // namespace notice

using Notice = std::variant<notice::MessageSent, notice::MessageRefused, notice::TypingChanged,
                            notice::AutomaticAnswerReceived, notice::AutomaticAnswerSent>;

class NoticeReceiver {
  public:
    virtual ~NoticeReceiver() = default;
    // On the user-interface thread, in the order the network reported it among the events
    // of the handler.
    virtual void OnNotice(const Notice& notice) = 0;
};

}  // namespace protocol
