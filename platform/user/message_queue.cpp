// Thread queues: sending, posting and retrieving messages, the idle hook and modal loops.
#include <chrono>

#include "platform/clock.h"
#include "user/desktop.h"
#include "user/messages.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// The hook belongs to the thread that set it (the UI thread): other threads' loops
// never run it.
struct IdleHookState {
    // Called by GetNextMessage when nothing is ready; returning true makes the loop look at the
    // queue again instead of waiting.
    std::function<bool()> hook;
    // Only a loop whose queue has this thread id runs the hook; it stays 0 until SetIdleHook is
    // called.
    DWORD threadId = 0;
};

// A function-local static, so the state exists from the first call; SetIdleHook writes it and
// GetNextMessage reads it with the desktop mutex held.
IdleHookState& IdleHook() {
    static IdleHookState state;
    return state;
}

// The time is the clock's tick when the message is made, not when it is retrieved, so
// GetMessageTime reports the former.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT point) {
    return MSG{hwnd, message, wParam, lParam, Clock::Get().TickMs(), point};
}

// A 0..0 range means no filter; otherwise both ends are inclusive, so min 0x100 and max 0x109
// accept 0x100 and 0x109, and a min above the max matches nothing.
bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0) {
        return true;
    }
    return message >= filterMin && message <= filterMax;
}

// Handles every message other threads have sent to this one. Unlocks around the calls.
void HandleSentMessages(std::unique_lock<std::mutex>& lock, ThreadQueue& queue) {
    // Tasks from RunOnWindowThread run first, in arrival order, each with the lock released so it
    // may call back into these functions.
    while (!queue.tasks.empty()) {
        auto task = std::move(queue.tasks.front());
        queue.tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
    while (!queue.sent.empty()) {
        auto sent = queue.sent.front();
        queue.sent.pop_front();
        // Counts sends being handled now, so a procedure that itself waits in SendMessageW keeps
        // InSendMessage true until the outermost one returns.
        ++queue.sentDepth;
        lock.unlock();
        // The lock is released because the procedure may send, post or take the desktop mutex
        // again.
        const LRESULT result =
            CallWindowProcedure(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        lock.lock();
        --queue.sentDepth;
        // Written under the lock, which the sender's wait predicate in SendMessageW reads.
        sent->result = result;
        sent->done = true;
        // Signalling the sender's queue makes its wait in SendMessageW look at done again.
        if (sent->sender) {
            SignalQueueLocked(*sent->sender);
        }
    }
}

bool PeekLocked(std::unique_lock<std::mutex>& lock, ThreadQueue& queue, MSG* msg, HWND filter,
                UINT filterMin, UINT filterMax, bool remove) {
    // Sent messages are answered on every peek, including one that removes nothing.
    HandleSentMessages(lock, queue);
    // The first posted message passing both the window filter and the range wins, so a filtered
    // peek can take messages out of posting order.
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        if ((filter && it->hwnd != filter) || !InFilter(it->message, filterMin, filterMax)) {
            continue;
        }
        *msg = *it;
        if (remove) {
            queue.posted.erase(it);
        }
        // Set even when the message is only peeked; GetMessageTime and GetMessagePos read it.
        queue.lastMessage = *msg;
        return true;
    }
    const POINT cursor = TheDesktop().cursor;
    // The quit message comes only after matching posted messages, and only when no window filter
    // is given; without remove it stays pending. The exit code travels in wParam.
    if (queue.quitPending && !filter && InFilter(WM_QUIT, filterMin, filterMax)) {
        *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, cursor);
        if (remove) {
            queue.quitPending = false;
        }
        queue.lastMessage = *msg;
        return true;
    }
    // Paint messages are made anew while a window needs painting and nothing is removed here;
    // BeginPaint ends the need by validating the window.
    if (InFilter(WM_PAINT, filterMin, filterMax)) {
        if (HWND hwnd = FindWindowNeedingPaintLocked(queue.threadId, filter)) {
            *msg = MakeMessage(hwnd, WM_PAINT, 0, 0, cursor);
            queue.lastMessage = *msg;
            return true;
        }
    }
    // Timers come last; remove is passed on to TakeDueTimerLocked.
    if (InFilter(WM_TIMER, filterMin, filterMax)) {
        if (auto timer = TakeDueTimerLocked(queue.threadId, filter, remove)) {
            *msg = *timer;
            // The timer's point is replaced by the cursor at retrieval time.
            msg->pt = cursor;
            queue.lastMessage = *msg;
            return true;
        }
    }
    return false;
}

// Blocks until something may have become ready for `queue`: a post, a send, an
// invalidation, a timer change, the clock, or the next timer's due time.
void WaitForWork(std::unique_lock<std::mutex>& lock, ThreadQueue& queue,
                 std::uint64_t seenGeneration) {
    // The wait ends only once generation differs from what the caller read before peeking, so a
    // signal arriving between the peek and the wait is not lost.
    const auto ready = [&] { return queue.generation != seenGeneration; };
    const auto due = NextDueTickLocked(queue.threadId);
    // With no pending timer, or a virtual clock, the wait has no time limit and only a signal ends
    // it.
    if (!due || Clock::Get().IsVirtual()) {
        queue.wake.wait(lock, ready);
        return;
    }
    // Example: due 1050 at tick 1000 waits up to 50 ms; due 990 gives -10, so it returns at once
    // and the caller's next peek can collect the timer.
    const auto left = static_cast<std::int32_t>(*due - Clock::Get().TickMs());
    if (left > 0) {
        // A timeout also returns; the callers then peek again.
        queue.wake.wait_for(lock, std::chrono::milliseconds(left), ready);
    }
}

// Retrieves the next message, running the idle hook and blocking while there is none.
void GetNextMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax) {
    Desktop& desktop = TheDesktop();
    std::unique_lock lock(desktop.mutex);
    auto queue = CurrentQueueLocked();
    for (;;) {
        // Read before the peek and the hook, so anything signalled while they run makes
        // WaitForWork return at once.
        const std::uint64_t generation = queue->generation;
        if (PeekLocked(lock, *queue, msg, filter, filterMin, filterMax, true)) {
            return;
        }
        // The hook is copied under the lock and called without it, so a hook replaced meanwhile
        // still runs this once.
        auto hook = IdleHook().threadId == queue->threadId ? IdleHook().hook : nullptr;
        if (hook) {
            lock.unlock();
            const bool didSomething = hook();
            lock.lock();
            if (didSomething) {
                continue;
            }
        }
        WaitForWork(lock, *queue, generation);
    }
}

}  // namespace

// The procedure is read under the lock and called outside it. An unknown handle gives 0, and a
// window with no procedure falls back to DefWindowProcW.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return 0;
        }
        proc = window->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}

// The caller holds the desktop mutex. False when the window or its thread's queue is gone; point
// becomes the message's pt.
bool PostWithPointLocked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT point) {
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return false;
    }
    auto queue = QueueOfLocked(window->threadId);
    if (!queue) {
        return false;
    }
    queue->posted.push_back(MakeMessage(hwnd, message, wParam, lParam, point));
    SignalQueueLocked(*queue);
    return true;
}

// The task runs in HandleSentMessages on the owning thread, before any sent message there.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    auto queue = window ? QueueOfLocked(window->threadId) : nullptr;
    if (!queue) {
        return false;
    }
    queue->tasks.push_back(std::move(task));
    SignalQueueLocked(*queue);
    return true;
}

void RunModalLoop(const std::function<bool()>& finished) {
    // Registered like every nested loop, so that the driver's pumping stops once this one
    // is finished and the loop can see it.
    PushMessageFilter([](MSG&) { return false; }, finished);
    MSG msg{};
    while (!finished()) {
        // GetMessageW returns false only on the quit message, which PeekLocked has already taken
        // out, so it is posted again with its code for the outer loop.
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Also reached after the quit break, so the filter list stays balanced.
    PopMessageFilter();
}

// The last call wins, and the calling thread becomes the only one whose loop runs the hook.
void SetIdleHook(std::function<bool()> hook) {
    std::lock_guard lock(TheDesktop().mutex);
    IdleHook() = IdleHookState{std::move(hook), CurrentThreadId()};
}

void SetWakeListener(std::function<void()> listener) {
    std::lock_guard lock(TheDesktop().mutex);
    CurrentQueueLocked()->wakeListener = std::move(listener);
}

struct NestedLoopFilter {
    std::function<bool(MSG&)> filter;
    std::function<bool()> finished;
};

// The innermost nested loop is last; RunModalLoop pushes and pops around its loop.
std::vector<NestedLoopFilter>& MessageFilters() {
    static std::vector<NestedLoopFilter> filters;
    return filters;
}

// False when no nested loop is registered, so PumpUntilIdle then pumps until the queue is empty.
bool InnermostLoopFinished() {
    return !MessageFilters().empty() && MessageFilters().back().finished();
}

void PushMessageFilter(std::function<bool(MSG&)> filter, std::function<bool()> finished) {
    MessageFilters().push_back({std::move(filter), std::move(finished)});
}

void PopMessageFilter() {
    // Popping an empty list does nothing.
    if (!MessageFilters().empty()) {
        MessageFilters().pop_back();
    }
}

bool FilterMessage(MSG& msg) {
    if (MessageFilters().empty()) {
        return false;
    }
    // A copy: the filter may end its loop, which pops it.
    const std::function<bool(MSG&)> filter = MessageFilters().back().filter;
    return filter(msg);
}

void PumpUntilIdle() {
    MSG msg{};
    // The finished check comes before each removal, so no message is taken once the innermost loop
    // is done.
    while (!InnermostLoopFinished() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // A filter returning true swallows the message undispatched.
        if (FilterMessage(msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace platform::user

using namespace platform::user;

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = TheDesktop();
    std::unique_lock lock(desktop.mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return 0;
    }
    // A send to one's own window calls the procedure directly, with the lock released, skipping
    // the queue.
    if (window->threadId == CurrentThreadId()) {
        lock.unlock();
        return CallWindowProcedure(hwnd, message, wParam, lParam);
    }
    auto target = QueueOfLocked(window->threadId);
    // A gone or dead target returns 0 without waiting.
    if (!target || !target->alive) {
        return 0;
    }
    auto self = CurrentQueueLocked();
    // Held by both the target's queue and this frame, so it lives until both are done with it.
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = self;
    target->sent.push_back(sent);
    SignalQueueLocked(*target);
    // While waiting, answer what other threads send to this one, so two threads sending to
    // each other do not block for ever.
    while (!sent->done) {
        const std::uint64_t generation = self->generation;
        HandleSentMessages(lock, *self);
        if (sent->done) {
            break;
        }
        self->wake.wait(lock, [&] { return sent->done || self->generation != generation; });
    }
    // Dropping the sender's queue here leaves the message holding no reference to it.
    sent->sender.reset();
    return sent->result;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window posts a thread message to the calling thread, with a null hwnd.
    if (!hwnd) {
        return PostThreadMessageW(CurrentThreadId(), message, wParam, lParam);
    }
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    return PostWithPointLocked(hwnd, message, wParam, lParam, desktop.cursor) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    std::shared_ptr<ThreadQueue> queue =
        threadId == CurrentThreadId() ? CurrentQueueLocked() : QueueOfLocked(threadId);
    if (!queue) {
        return FALSE;
    }
    queue->posted.push_back(MakeMessage(nullptr, message, wParam, lParam, desktop.cursor));
    SignalQueueLocked(*queue);
    return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        return FALSE;
    }
    GetNextMessage(msg, hwnd, filterMin, filterMax);
    // FALSE only for the quit message, which GetNextMessage has already removed.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        return FALSE;
    }
    Desktop& desktop = TheDesktop();
    std::unique_lock lock(desktop.mutex);
    auto queue = CurrentQueueLocked();
    // Only the PM_REMOVE bit of the flags is looked at.
    return PeekLocked(lock, *queue, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)
               ? TRUE
               : FALSE;
}

BOOL WaitMessage() {
    Desktop& desktop = TheDesktop();
    std::unique_lock lock(desktop.mutex);
    auto queue = CurrentQueueLocked();
    MSG msg{};
    const std::uint64_t generation = queue->generation;
    // A peek without removal answers sent messages; if nothing is ready it waits for one signal or
    // timer, then always returns TRUE whether or not a message is now there.
    if (!PeekLocked(lock, *queue, &msg, nullptr, 0, 0, false)) {
        WaitForWork(lock, *queue, generation);
    }
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    auto queue = CurrentQueueLocked();
    // A flag, not a posted entry, so repeated calls keep one quit message with the last code,
    // delivered after matching posted messages.
    queue->quitPending = true;
    queue->quitCode = exitCode;
    SignalQueueLocked(*queue);
}

LONG GetMessageTime() {
    std::lock_guard lock(TheDesktop().mutex);
    return static_cast<LONG>(CurrentQueueLocked()->lastMessage.time);
}

DWORD GetMessagePos() {
    std::lock_guard lock(TheDesktop().mutex);
    const POINT pt = CurrentQueueLocked()->lastMessage.pt;
    // Each coordinate is cut to 16 bits, x in the low word and y in the high: (300, 200) gives
    // 0x00C8012C, and x -1 becomes 0xFFFF.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

BOOL InSendMessage() {
    std::lock_guard lock(TheDesktop().mutex);
    return CurrentQueueLocked()->sentDepth > 0 ? TRUE : FALSE;
}
