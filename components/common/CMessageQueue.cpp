#include "CMessageQueue.h"

#include "QueueWakeMessage.h"
#include "win32/user.h"

void CMessageQueue::Post(Task task) {
    HWND wake = nullptr;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (TakeWakeRequest()) {
            wake = wakeWindow_;
        }
    }
    if (wake != nullptr && !PostMessageW(wake, kQueueWakeMessage, 0, 0)) {
        std::lock_guard lock(mutex_);
        wakePending_ = false;
    }
}

bool CMessageQueue::TakeWakeRequest() {
    if (wakeWindow_ == nullptr || wakePending_ || tasks_.empty()) {
        return false;
    }
    wakePending_ = true;
    return true;
}

void CMessageQueue::SetWakeWindow(HWND window) {
    HWND wake = nullptr;
    {
        std::lock_guard lock(mutex_);
        wakeWindow_ = window;
        wakePending_ = false;
        if (TakeWakeRequest()) {
            wake = wakeWindow_;
        }
    }
    if (wake != nullptr) {
        PostMessageW(wake, kQueueWakeMessage, 0, 0);
    }
}

void CMessageQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        wakePending_ = false;
    }
    // Whatever is queued is taken at once, so that a burst costs one lock rather than one
    // per task. A task that runs a nested loop may come back here: it goes on with what was
    // taken before it takes anything newer, so the order holds.
    for (;;) {
        if (taken_.empty()) {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) {
                return;
            }
            taken_.swap(tasks_);
        }
        Task task = std::move(taken_.front());
        taken_.pop_front();
        task();
    }
}
