// A thread that runs actions in order, one at a time, at once or after a delay on the platform
// clock; Settle may run some of them on its caller's thread. With the virtual clock, moving
// time forward runs every action that has become due before the clock call returns, so
// scripts and tests see the network's answers at exact times.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace protocol {

class NetworkScheduler {
  public:
    using Action = std::function<void()>;

    NetworkScheduler();
    // Stops the thread; actions not yet run are dropped.
    ~NetworkScheduler();
    NetworkScheduler(const NetworkScheduler&) = delete;
    NetworkScheduler& operator=(const NetworkScheduler&) = delete;

    // Thread-safe. Actions with the same due time run in the order they were posted.
    void Post(Action action) { PostAfter(0, std::move(action)); }
    void PostAfter(std::uint32_t delayMs, Action action);
    // Returns once every action due by the clock's current time has run, running those the
    // thread has not taken yet on the calling thread. Must not be called from an action.
    void Settle();

  private:
    struct Timed {
        std::uint32_t dueTick;
        std::uint64_t sequence;
        Action action;
    };

    void Run();
    // Runs the next action due at `now` on the calling thread, unless another thread runs one;
    // false when it ran none. `lock` holds mutex_ and is let go while the action runs.
    bool RunNextDue(std::uint32_t now, std::unique_lock<std::mutex>& lock);
    // The next action due at `now`, removed from the list; false when none is due.
    bool TakeDue(std::uint32_t now, Action& action);
    bool AnyDue(std::uint32_t now) const;
    static void WakeAll();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Actions posted without delay, in order (a burst of messages is many of them), and
    // the few posted with a delay.
    std::deque<Timed> ready_;
    std::vector<Timed> timed_;
    std::uint64_t nextSequence_ = 0;
    bool running_ = false;  // an action is running
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace protocol
