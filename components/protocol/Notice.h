// News from the library that the program's event handler has no operation for: one upward
// channel beside CProtocolEventHandler, whose operations are fixed. The variant only grows;
// a receiver handles every kind it knows.
#pragma once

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
}  // namespace notice

using Notice = std::variant<notice::MessageSent, notice::MessageRefused, notice::TypingChanged>;

class NoticeReceiver {
  public:
    virtual ~NoticeReceiver() = default;
    // On the user-interface thread, in the order the network reported it among the events
    // of the handler.
    virtual void OnNotice(const Notice& notice) = 0;
};

}  // namespace protocol
