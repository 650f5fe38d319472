/*
 * Serves tick and wall time either from the host clocks or from a virtual clock that moves only
 * when Advance is called. One mutex guards the mode and the virtual time. Virtual sleepers wait on
 * a condition variable. Each switch of mode bumps an epoch, so sleepers from the previous mode
 * wake. After every change the registered listeners run outside both locks.
 */
#include "platform/clock.h"

#include <thread>

namespace platform {

// Never destroyed: a thread may still sleep on the clock while the process exits, and
// destroying a condition variable with a waiter blocks forever.
Clock& Clock::Get() {
    static Clock* const clock = new Clock;
    return *clock;
}

std::uint32_t Clock::TickMs() {
    std::lock_guard lock(mutex_);
    if (virtual_) {
        // The tick is cut to 32 bits, so it wraps after about 49.7 days of elapsed time.
        return static_cast<std::uint32_t>(virtualElapsedMs_);
    }
    const auto elapsed = std::chrono::steady_clock::now() - realStart_;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::int64_t Clock::UnixMs() {
    std::lock_guard lock(mutex_);
    if (virtual_) {
        return virtualStartUnixMs_ + static_cast<std::int64_t>(virtualElapsedMs_);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Clock::UseVirtual(std::int64_t startUnixMs) {
    std::unique_lock lock(mutex_);
    virtual_ = true;
    virtualStartUnixMs_ = startUnixMs;
    virtualElapsedMs_ = 0;
    ++epoch_;
    NotifyTimeChanged(lock);
}

bool Clock::IsVirtual() {
    std::lock_guard lock(mutex_);
    return virtual_;
}

void Clock::Advance(std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    if (!virtual_) {
        return;
    }
    virtualElapsedMs_ += ms;
    NotifyTimeChanged(lock);
}

void Clock::SleepMs(std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    if (!virtual_) {
        lock.unlock();
        // A zero sleep only yields the thread.
        if (ms == 0) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        return;
    }
    const std::uint64_t wakeAt = virtualElapsedMs_ + ms;
    const std::uint64_t epoch = epoch_;
    // Wakes once virtual time reaches wakeAt or the mode switches: with 100 elapsed, SleepMs(50)
    // stays asleep through Advance(30) and wakes at Advance(20), when elapsed reaches 150.
    changed_.wait(lock, [&] { return epoch_ != epoch || virtualElapsedMs_ >= wakeAt; });
}

void Clock::UseReal() {
    std::unique_lock lock(mutex_);
    virtual_ = false;
    ++epoch_;
    NotifyTimeChanged(lock);
}

void Clock::OnTimeChanged(std::function<void()> wake) {
    std::lock_guard lock(listenersMutex_);
    listeners_.push_back(std::move(wake));
}

void Clock::NotifyTimeChanged(std::unique_lock<std::mutex>& lock) {
    changed_.notify_all();
    lock.unlock();
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard listenersLock(listenersMutex_);
        // Works on a copy, so a listener may call OnTimeChanged without deadlocking on
        // listenersMutex_ or disturbing the loop.
        listeners = listeners_;
    }
    // Called without our locks so that a listener may lock its own mutex and read the time.
    for (const auto& wake : listeners) {
        wake();
    }
}

}  // namespace platform
