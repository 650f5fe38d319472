// Window and thread timers, driven by the runtime's clock so a virtual clock moves them.
#include <algorithm>

#include "platform/clock.h"
#include "user/desktop.h"
#include "user/messages.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Shorter periods are raised to this, as on the device, so a zero period cannot starve
// the queue.
constexpr UINT kMinimumElapseMs = 10;

// Gives the signed distance between two wrapping tick counts; a positive result means `due` is
// still ahead. For example, due 5 and now 0xFFFFFFFB gives +10 even though the counter wrapped.
std::int32_t TicksUntil(std::uint32_t due, std::uint32_t now) {
    return static_cast<std::int32_t>(due - now);
}

}  // namespace

// Looks only at timers that are due for this thread, and only at `filter`'s timers when a filter
// is given. Among those it picks the earliest dueTick, and an earlier list entry wins a tie.
// Without `remove`, nothing changes, so the same timer is found again on the next call.
std::optional<MSG> TakeDueTimerLocked(DWORD threadId, HWND filter, bool remove) {
    const std::uint32_t now = Clock::Get().TickMs();
    Timer* earliest = nullptr;
    for (auto& timer : TheDesktop().timers) {
        if (timer.threadId != threadId || (filter && timer.hwnd != filter) ||
            TicksUntil(timer.dueTick, now) > 0) {
            continue;
        }
        if (!earliest || TicksUntil(timer.dueTick, earliest->dueTick) < 0) {
            earliest = &timer;
        }
    }
    if (!earliest) {
        return std::nullopt;
    }
    if (remove) {
        // Missed periods are not made up for: the next one counts from now.
        earliest->dueTick = now + earliest->elapseMs;
    }
    // wParam carries the timer id and lParam the TIMERPROC, which may be null. The time field is
    // the tick at which the check ran.
    return MSG{
        earliest->hwnd, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc), now,
        POINT{}};
}

// threadId 0 means timers of every thread. The soonest is measured relative to now, so overdue
// timers, which have negative distances, win.
std::optional<std::uint32_t> NextDueTickLocked(DWORD threadId) {
    const std::uint32_t now = Clock::Get().TickMs();
    std::optional<std::uint32_t> next;
    for (const auto& timer : TheDesktop().timers) {
        if (threadId != 0 && timer.threadId != threadId) {
            continue;
        }
        if (!next || TicksUntil(timer.dueTick, now) < TicksUntil(*next, now)) {
            next = timer.dueTick;
        }
    }
    return next;
}

void RemoveTimersOfWindowLocked(HWND hwnd) {
    auto& timers = TheDesktop().timers;
    // Called while a window is being removed, so no WM_TIMER can name a handle that is gone.
    std::erase_if(timers, [hwnd](const Timer& timer) { return timer.hwnd == hwnd; });
}

// Succeeds only for a timer of the calling thread that matches window, id and procedure together.
bool IsTimerProcedureLocked(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
    const DWORD threadId = CurrentThreadId();
    const auto& timers = TheDesktop().timers;
    return std::any_of(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.hwnd == hwnd && timer.id == id && timer.proc == proc &&
               timer.threadId == threadId;
    });
}

std::optional<std::uint32_t> NextTimerDueTick() {
    std::lock_guard lock(TheDesktop().mutex);
    return NextDueTickLocked(0);
}

}  // namespace platform::user

using namespace platform::user;

// A window timer belongs to the thread of its window, and a thread timer (null hwnd) to the
// caller. Setting a timer that already exists, with the same window and id, resets it instead of
// adding a second one.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    DWORD threadId = CurrentThreadId();
    if (hwnd) {
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return 0;
        }
        threadId = window->threadId;
    }
    auto& timers = desktop.timers;
    auto existing = std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.hwnd == hwnd && timer.id == id && (hwnd || timer.threadId == threadId);
    });
    if (existing == timers.end()) {
        if (!hwnd) {
            // A new thread timer ignores the id the caller asked for and takes the next value of
            // the desktop counter, which is then returned.
            id = desktop.nextThreadTimerId++;
        }
        timers.push_back(Timer{hwnd, id, threadId, 0, 0, nullptr});
        existing = std::prev(timers.end());
    }
    // An elapse of 0 becomes 10, so the first WM_TIMER comes 10 ms after now.
    existing->elapseMs = std::max(elapseMs, kMinimumElapseMs);
    existing->dueTick = platform::Clock::Get().TickMs() + existing->elapseMs;
    existing->proc = proc;
    // Signals the owning thread, which may be waiting with an older due time.
    SignalThreadLocked(threadId);
    return hwnd ? id : existing->id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    const DWORD threadId = CurrentThreadId();
    // A thread timer can only be killed by the thread that owns it; a window timer can be killed
    // by any thread.
    const auto removed = std::erase_if(desktop.timers, [&](const Timer& timer) {
        return timer.hwnd == hwnd && timer.id == id && (hwnd || timer.threadId == threadId);
    });
    return removed > 0 ? TRUE : FALSE;
}
