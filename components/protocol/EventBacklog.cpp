/*
 * Counts events admitted but not yet applied under one mutex. Admit blocks on the condition
 * variable, and Applied and Open wake every waiter to check again.
 */
#include "EventBacklog.h"

namespace protocol {

void EventBacklog::Admit() {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return open_ || pending_ < most_; });
    ++pending_;
}

void EventBacklog::Applied() {
    {
        std::lock_guard lock(mutex_);
        // This keeps the count from wrapping below zero when Applied runs more often than Admit.
        if (pending_ > 0) {
            --pending_;
        }
    }
    room_.notify_all();
}

void EventBacklog::Open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    room_.notify_all();
}

}  // namespace protocol
