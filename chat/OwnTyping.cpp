/*
 * Tracks the contact being written to and the typing state last told, and passes a state to the
 * Teller only when it differs from that. TextChanged records the time that Check compares against
 * kTypingPauseMs.
 */
#include "OwnTyping.h"

namespace nuv {

void OwnTyping::TextChanged(CCLItem* contact, bool empty, DWORD nowMs) {
    if (contact != contact_) {
        Stop();
        contact_ = contact;
    }
    lastChangeMs_ = nowMs;
    Tell(empty ? protocol::TypingState::None : protocol::TypingState::Typing);
}

void OwnTyping::Check(DWORD nowMs) {
    // Unsigned subtraction keeps the gap correct across a tick-count wrap.
    if (Typing() && nowMs - lastChangeMs_ >= kTypingPauseMs) {
        Tell(protocol::TypingState::Paused);
    }
}

void OwnTyping::Stop() {
    Tell(protocol::TypingState::None);
}

void OwnTyping::Forget(CCLItem* contact) {
    if (contact == contact_) {
        contact_ = nullptr;
        told_ = protocol::TypingState::None;
    }
}

void OwnTyping::Tell(protocol::TypingState state) {
    if (state == told_ || contact_ == nullptr) {
        return;
    }
    told_ = state;
    tell_(contact_, state);
}

}  // namespace nuv
