// What a conversation shows besides its messages' senders and texts, as the user chose in
// the settings: the time and the delivery mark of a message, drawn before its header, and
// the strip's count of messages waiting in the other conversations.
#pragma once

#include <vector>

#include "CLVItem.h"
#include "CTime.h"
#include "ConversationMessage.h"
#include "win32/gdi.h"

namespace nuv {

struct ConversationView {
    bool deliveryMarks = false;
    // The strip counts the messages waiting in the other conversations.
    bool waitingConversations = false;
    // Each header starts with the message's time.
    bool times = false;

    bool operator==(const ConversationView&) const = default;
};

// The view the settings ask for now.
ConversationView ReadConversationView();

// The strip's note of `count` messages waiting in other conversations.
CString WaitingNote(int count);
inline constexpr COLORREF kWaitingNoteColor = 0x000000FF;

// The elements that go before `message`'s header, in `font`; none when the view shows
// nothing for it. The time of a message of another day than `now` has its date; a failed
// message says why on a line of its own above the header.
std::vector<CLVItemElement> HeaderMarks(const ConversationMessage& message,
                                        const ConversationView& view, const LOGFONTW& font,
                                        CTime now);

}  // namespace nuv
