// Events, semaphores, mutexes and WaitForSingleObject.
#include "kernel/sync_objects.h"

#include "kernel/win32_errors.h"
#include "platform/clock.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

// Never destroyed, like the mutex below: a thread may still wait while the process exits,
// and destroying a condition variable with a waiter blocks forever.
std::condition_variable& SyncChanged() {
    static auto* const changed = new std::condition_variable;
    return *changed;
}

// An auto-reset event is taken by exactly one waiter and reset by that take; a manual-reset one
// stays signalled for every waiter until ResetEvent.
class Event : public Waitable {
  public:
    Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
    bool TryTake(DWORD) override {
        const bool taken = signalled_;
        if (!manualReset_) {
            signalled_ = false;
        }
        return taken;
    }
    void Set(bool signalled) { signalled_ = signalled; }

  private:
    bool manualReset_;
    bool signalled_;
};

class Semaphore : public Waitable {
  public:
    Semaphore(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
    bool TryTake(DWORD) override {
        // The count never goes below zero, and each successful take removes one.
        if (count_ == 0) {
            return false;
        }
        --count_;
        return true;
    }
    // False when the count would pass the maximum (nothing changes then).
    bool Release(LONG by, LONG& previous) {
        // The limit is written as maximum minus count, so count plus by is never computed and
        // cannot overflow. For count 3 and maximum 5, by 2 passes and by 3 fails.
        if (by <= 0 || by > maximum_ - count_) {
            return false;
        }
        previous = count_;
        count_ += by;
        return true;
    }

  private:
    LONG count_;
    LONG maximum_;
};

class Mutex : public Waitable {
  public:
    // An owner of 0 means unowned; a mutex created owned starts at depth 1.
    explicit Mutex(DWORD owner) : owner_(owner), depth_(owner != 0 ? 1 : 0) {}
    // Recursive: the owner may take it again, and the depth grows, so it must be released once per
    // take.
    bool TryTake(DWORD threadId) override {
        if (owner_ != 0 && owner_ != threadId) {
            return false;
        }
        owner_ = threadId;
        ++depth_;
        return true;
    }
    bool Release(DWORD threadId) {
        // Only the owning thread may release; when the depth falls to 0 the mutex is free for
        // other threads.
        if (owner_ != threadId || depth_ == 0) {
            return false;
        }
        if (--depth_ == 0) {
            owner_ = 0;
        }
        return true;
    }

  private:
    DWORD owner_;
    int depth_;
};

void WakeOnClockChanges() {
    static std::once_flag hooked;
    // Hooked once per process, so a time change wakes every waiter and the virtual-time waits
    // check their deadlines again.
    std::call_once(hooked, [] { Clock::Get().OnTimeChanged([] { NotifySyncChanged(); }); });
}

// Runs `change` on the object under the sync lock and wakes waiters; false when the
// handle is not of kind T.
template <class T, class Change>
BOOL ChangeObject(HANDLE handle, Change change) {
    const auto object = FindObjectOf<T>(handle);
    // No object, or one of another kind, returns FALSE with no notify.
    if (!object) {
        return FALSE;
    }
    std::unique_lock lock(SyncMutex());
    const BOOL result = change(*object);
    // The lock is dropped before notifying, because NotifySyncChanged takes the same non-recursive
    // mutex itself.
    lock.unlock();
    NotifySyncChanged();
    return result;
}

}  // namespace

std::mutex& SyncMutex() {
    static auto* const mutex = new std::mutex;
    return *mutex;
}

void NotifySyncChanged() {
    {
        std::lock_guard lock(SyncMutex());
    }  // a waiter between its check and its wait sees the change
    SyncChanged().notify_all();
}

}  // namespace platform::kernel

using platform::kernel::ChangeObject;
using platform::kernel::Fail;
namespace kernel = platform::kernel;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCWSTR) {
    return kernel::AddObject(std::make_shared<kernel::Event>(bManualReset, bInitialState));
}

BOOL SetEvent(HANDLE hEvent) {
    return ChangeObject<kernel::Event>(hEvent, [](kernel::Event& event) {
        event.Set(true);
        return TRUE;
    });
}

BOOL ResetEvent(HANDLE hEvent) {
    return ChangeObject<kernel::Event>(hEvent, [](kernel::Event& event) {
        event.Set(false);
        return TRUE;
    });
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCWSTR) {
    // The maximum must be positive, and the initial count must lie between 0 and the maximum.
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return kernel::AddObject(std::make_shared<kernel::Semaphore>(lInitialCount, lMaximumCount));
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
    return ChangeObject<kernel::Semaphore>(hSemaphore, [&](kernel::Semaphore& semaphore) {
        LONG previous = 0;
        if (!semaphore.Release(lReleaseCount, previous)) {
            // A count of 0 or less is a bad parameter; a positive count that would pass the
            // maximum is ERROR_TOO_MANY_POSTS.
            return Fail(lReleaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
        }
        if (lpPreviousCount) {
            *lpPreviousCount = previous;
        }
        return TRUE;
    });
}

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCWSTR) {
    return kernel::AddObject(
        std::make_shared<kernel::Mutex>(bInitialOwner ? GetCurrentThreadId() : 0));
}

BOOL ReleaseMutex(HANDLE hMutex) {
    // The thread id is read on the calling thread, before the change runs under the lock.
    const DWORD self = GetCurrentThreadId();
    return ChangeObject<kernel::Mutex>(hMutex, [self](kernel::Mutex& mutex) {
        return mutex.Release(self) ? TRUE : Fail(ERROR_NOT_OWNER);
    });
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    // Any Waitable kind can be waited on; other handles give WAIT_FAILED.
    const auto object = kernel::FindObjectOf<kernel::Waitable>(hHandle);
    if (!object) {
        return WAIT_FAILED;
    }
    kernel::WakeOnClockChanges();
    const DWORD self = GetCurrentThreadId();
    platform::Clock& clock = platform::Clock::Get();
    const bool isVirtual = clock.IsVirtual();
    const DWORD start = clock.TickMs();
    const auto realDeadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(dwMilliseconds);
    std::unique_lock lock(kernel::SyncMutex());
    const auto taken = [&] { return object->TryTake(self); };
    // An INFINITE wait depends only on the object; the clock plays no part.
    if (dwMilliseconds == INFINITE) {
        kernel::SyncChanged().wait(lock, taken);
        return WAIT_OBJECT_0;
    }
    if (!isVirtual) {
        // In real time the predicate is checked again on each notify until the steady-clock
        // deadline. A timeout of 0 checks once and returns.
        return kernel::SyncChanged().wait_until(lock, realDeadline, taken) ? WAIT_OBJECT_0
                                                                           : WAIT_TIMEOUT;
    }
    // In virtual time the wait ends when the clock has been advanced far enough (or is
    // switched back to real time).
    bool timedOut = false;
    kernel::SyncChanged().wait(lock, [&] {
        if (taken()) {
            return true;
        }
        // The tick difference is unsigned. For example, with start 1000 and a 500 ms wait, the
        // wait ends once TickMs reaches 1500. Leaving virtual time also ends it as a timeout.
        timedOut = !clock.IsVirtual() || clock.TickMs() - start >= dwMilliseconds;
        return timedOut;
    });
    return timedOut ? WAIT_TIMEOUT : WAIT_OBJECT_0;
}
