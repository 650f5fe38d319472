// The channel through which other threads hand work to the user-interface thread.
//
// Post may be called from any thread, also before the loop's thread runs its message
// loop. Each task runs exactly once on the thread of the owning CMessageLoop, one at a
// time, in the order the tasks were posted, whenever that thread dispatches messages: its
// run loop and any modal loop (dialogs, menus, message boxes) alike. A task may post
// further tasks; they run after the ones already queued. Tasks still queued when the
// loop is destroyed are dropped without running.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "win32/types.h"

class CMessageLoop;

class CMessageQueue {
  public:
    using Task = std::function<void()>;

    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;

    void Post(Task task);

  private:
    friend class CMessageLoop;
    CMessageQueue() = default;

    // Called by the loop on its thread.
    void SetWakeWindow(HWND window);
    // Runs queued tasks until none is left.
    void RunPending();
    // Asks the loop's thread to run the queued tasks, unless a request is already pending.
    // Called with `mutex_` held.
    bool TakeWakeRequest();

    std::mutex mutex_;
    std::deque<Task> tasks_;
    std::deque<Task> taken_;  // out of tasks_, not run yet; the loop's thread only
    HWND wakeWindow_ = nullptr;
    bool wakePending_ = false;
};
