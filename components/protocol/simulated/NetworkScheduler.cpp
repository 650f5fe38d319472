#include "NetworkScheduler.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/clock.h"

namespace protocol {

namespace {

// A settle that takes longer than this means an action is stuck; the caller goes on.
constexpr auto kSettleLimit = std::chrono::seconds(10);

// Signed distance on the wrapping millisecond tick.
std::int32_t TicksUntil(std::uint32_t due, std::uint32_t now) {
    return static_cast<std::int32_t>(due - now);
}

struct LiveSchedulers {
    std::mutex mutex;
    std::set<NetworkScheduler*> schedulers;
};

LiveSchedulers& Live() {
    static LiveSchedulers live;
    return live;
}

}  // namespace

NetworkScheduler::NetworkScheduler() {
    // The clock keeps its listeners for the process: one listener serves every scheduler.
    static const bool listening = [] {
        platform::Clock::Get().OnTimeChanged(&NetworkScheduler::WakeAll);
        return true;
    }();
    (void)listening;
    {
        std::lock_guard lock(Live().mutex);
        Live().schedulers.insert(this);
    }
    thread_ = std::thread([this] { Run(); });
}

NetworkScheduler::~NetworkScheduler() {
    {
        std::lock_guard lock(Live().mutex);
        Live().schedulers.erase(this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NetworkScheduler::WakeAll() {
    std::lock_guard lock(Live().mutex);
    for (NetworkScheduler* scheduler : Live().schedulers) {
        scheduler->wake_.notify_all();
        if (platform::Clock::Get().IsVirtual()) {
            scheduler->Settle();
        }
    }
}

void NetworkScheduler::PostAfter(std::uint32_t delayMs, Action action) {
    const std::uint32_t due = platform::Clock::Get().TickMs() + delayMs;
    {
        std::lock_guard lock(mutex_);
        Timed timed{due, nextSequence_++, std::move(action)};
        if (delayMs == 0) {
            ready_.push_back(std::move(timed));
        } else {
            timed_.push_back(std::move(timed));
        }
    }
    wake_.notify_all();
}

bool NetworkScheduler::AnyDue(std::uint32_t now) const {
    return !ready_.empty() || std::any_of(timed_.begin(), timed_.end(), [now](const Timed& t) {
        return TicksUntil(t.dueTick, now) <= 0;
    });
}

bool NetworkScheduler::TakeDue(std::uint32_t now, Action& action) {
    const auto earlier = [](const Timed& a, const Timed& b) {
        return TicksUntil(a.dueTick, b.dueTick) < 0 ||
               (a.dueTick == b.dueTick && a.sequence < b.sequence);
    };
    auto first = timed_.end();
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
        if (TicksUntil(it->dueTick, now) <= 0 && (first == timed_.end() || earlier(*it, *first))) {
            first = it;
        }
    }
    // Actions without delay wait in posting order, so the earliest of them is the first.
    if (!ready_.empty() && (first == timed_.end() || earlier(ready_.front(), *first))) {
        action = std::move(ready_.front().action);
        ready_.pop_front();
        return true;
    }
    if (first == timed_.end()) {
        return false;
    }
    action = std::move(first->action);
    timed_.erase(first);
    return true;
}

bool NetworkScheduler::RunNextDue(std::uint32_t now, std::unique_lock<std::mutex>& lock) {
    Action action;
    if (running_ || !TakeDue(now, action)) {
        return false;
    }
    running_ = true;
    lock.unlock();
    action();
    action = nullptr;
    lock.lock();
    running_ = false;
    // Whichever thread did not run it may be waiting for its turn.
    wake_.notify_all();
    idle_.notify_all();
    return true;
}

void NetworkScheduler::Run() {
    auto& clock = platform::Clock::Get();
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (RunNextDue(clock.TickMs(), lock)) {
            continue;
        }
        idle_.notify_all();
        if (running_ || timed_.empty() || clock.IsVirtual()) {
            // Virtual time moves only by Advance, which wakes us through the listener; an
            // action that Settle runs wakes us when it ends.
            wake_.wait(lock);
        } else {
            const auto next =
                std::min_element(timed_.begin(), timed_.end(),
                                 [now = clock.TickMs()](const Timed& a, const Timed& b) {
                                     return TicksUntil(a.dueTick, now) < TicksUntil(b.dueTick, now);
                                 });
            const auto waitMs =
                std::max<std::int32_t>(1, TicksUntil(next->dueTick, clock.TickMs()));
            wake_.wait_for(lock, std::chrono::milliseconds(waitMs));
        }
    }
}

void NetworkScheduler::Settle() {
    const std::uint32_t now = platform::Clock::Get().TickMs();
    const auto limit = std::chrono::steady_clock::now() + kSettleLimit;
    std::unique_lock lock(mutex_);
    // The caller runs what is due itself rather than wait for the thread to be scheduled,
    // waiting only while the thread is in an action.
    while (!stopping_ && (running_ || AnyDue(now))) {
        if (RunNextDue(now, lock)) {
            continue;
        }
        if (idle_.wait_until(lock, limit) == std::cv_status::timeout) {
            return;
        }
    }
}

}  // namespace protocol
