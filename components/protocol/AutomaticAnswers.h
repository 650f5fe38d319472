// The user's away message: which statuses leave it, how it is kept, and who has had it as an
// automatic answer.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "ContactStatus.h"
#include "Network.h"

namespace protocol {

// The longest away message kept, in UTF-16 units.
inline constexpr std::size_t kMaxAwayTextLength = 1000;

// Away, N/A, occupied and do not disturb: the user is not there to read.
bool IsAwayStatus(ContactStatus status);

// One line without control characters or blanks around it, at most kMaxAwayTextLength
// units and never ending inside a surrogate pair; empty when nothing is left.
std::u16string CleanAwayText(std::u16string_view text);

// Who has had the automatic answer in the current away period: each contact gets it once,
// for the first message that a person wrote while the user was away.
class AutomaticAnswers {
  public:
    // A new away period (or the end of one): nobody has been answered.
    void Reset() { answered_.clear(); }
    // Whether `message` gets `awayText` as the automatic answer while the user's status is
    // `own`; true at most once per sender until Reset. Automatic answers are never answered
    // (two clients away would answer each other), nor are messages the server kept while
    // the user was offline (their senders wrote to someone who was not there at all).
    bool Answers(const network_event::MessageReceived& message, ContactStatus own,
                 std::u16string_view awayText);

  private:
    std::set<std::u16string> answered_;
};

}  // namespace protocol
