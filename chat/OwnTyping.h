// Tells the contact the user writes to whether they are typing: at the first change of the
// text, after a pause without changes, and when the text is gone, sent or left behind.
// Each state is told once, when it changes.
#pragma once

#include <functional>
#include <utility>

#include "Network.h"
#include "win32/types.h"

class CCLItem;

namespace nuv {

// Without a change for this long the user has paused.
inline constexpr DWORD kTypingPauseMs = 5000;

class OwnTyping {
  public:
    using Teller = std::function<void(CCLItem* contact, protocol::TypingState state)>;

    explicit OwnTyping(Teller tell) : tell_(std::move(tell)) {}

    // The user changed the text written to `contact`; `empty`: nothing is left of it.
    void TextChanged(CCLItem* contact, bool empty, DWORD nowMs);
    // Paused, once the text has not changed for kTypingPauseMs.
    void Check(DWORD nowMs);
    // The text was sent or left: stopped, when anything else was told.
    void Stop();
    // `contact` is going away: nothing more is told to it.
    void Forget(CCLItem* contact);
    // Whether a pause is still to be noticed (Check is due now and then).
    bool Typing() const { return told_ == protocol::TypingState::Typing; }

  private:
    void Tell(protocol::TypingState state);

    Teller tell_;
    CCLItem* contact_ = nullptr;
    protocol::TypingState told_ = protocol::TypingState::None;
    DWORD lastChangeMs_ = 0;
};

}  // namespace nuv
