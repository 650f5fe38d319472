// Queues: order of retrieval, WM_PAINT and WM_TIMER only when nothing else is waiting,
// timers on the virtual clock, the idle hook and messages between threads.
#include <atomic>
#include <thread>

#include "user_test_support.h"
#include "win32/kernel.h"

using namespace message_sequence;
using user_test::Log;
using user_test::RecorderClass;

namespace {

// Fixture for queue tests; the windows, clock and log are prepared and cleaned up by WindowTest.
class Queue : public user_test::WindowTest {
  protected:
    // Takes and dispatches every message that is ready; returns them as taken.
    Sequence Drain() {
        // Each message is recorded before it is dispatched, so the result keeps retrieval order
        // even when dispatching posts more. The loop ends only when PeekMessageW reports nothing
        // ready, which includes pending paint and due timers.
        Recorder taken;
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.Posted(msg);
            DispatchMessageW(&msg);
        }
        return taken.Messages();
    }
};

// Exactly one WM_TIMER taken from the queue; used wherever one drain must yield a single timer
// message.
const Sequence kTimerSeq = {{WM_TIMER, kPosted}};

TEST_F(Queue, PaintAndTimerComeOnlyAfterPostedMessages) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    // The timer is made due and the window invalidated before the two posts, so the expected order
    // shows priority rather than arrival: posted first, then paint, then timer.
    SetTimer(top, 7, 100, nullptr);
    platform::Clock::Get().Advance(100);
    InvalidateRect(top, nullptr, TRUE);
    PostMessageW(top, WM_USER, 1, 0);
    PostMessageW(top, WM_USER, 2, 0);
    EXPECT_SEQUENCE(
        Drain(), "taken",
        Sequence{{WM_USER, kPosted}, {WM_USER, kPosted}, {WM_PAINT, kPosted}, {WM_TIMER, kPosted}});
    // WM_ERASEBKGND comes inside the WM_PAINT handling and is marked as default processing; it
    // appears because InvalidateRect was asked to erase (TRUE).
    EXPECT_SEQUENCE(Log(), "received",
                    To(top, {{WM_USER, kSent | kWParam, 1},
                             {WM_USER, kSent | kWParam, 2},
                             {WM_PAINT, kSent},
                             {WM_ERASEBKGND, kSent | kDefWinProc},
                             {WM_TIMER, kSent | kWParam, 7}}));
}

TEST_F(Queue, PeekWithoutRemovingLeavesTheMessageAndFiltersSelect) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    PostMessageW(top, WM_USER, 1, 0);
    PostMessageW(top, WM_CHAR, 'x', 0);
    MSG msg{};
    // PM_NOREMOVE leaves WM_USER at the head. The WM_CHAR filter then reaches past it to the later
    // message, and WM_USER is still there for the unfiltered peek.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('x'));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Queue, GetMessageReturnsFalseOnQuitAfterEarlierPosts) {
    // The quit is posted before WM_USER, yet WM_USER is returned first, because WM_QUIT is only
    // given when nothing else is waiting. A thread message has no window, and GetMessageW returns
    // FALSE with the exit code 3 in wParam.
    PostQuitMessage(3);
    PostThreadMessageW(GetCurrentThreadId(), WM_USER, 9, 0);
    MSG msg{};
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Queue, PumpUntilIdleLeavesTheQuitMessageForTheProgramsLoop) {
    PostQuitMessage(0);
    // PumpUntilIdle must leave WM_QUIT in place; otherwise this GetMessageW would find nothing
    // ready.
    platform::user::PumpUntilIdle();
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
}

TEST_F(Queue, TimersFollowTheVirtualClockWithoutMakingUpMissedPeriods) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    auto& clock = platform::Clock::Get();
    ASSERT_EQ(SetTimer(top, 1, 500, nullptr), 1u);
    ASSERT_TRUE(platform::user::NextTimerDueTick());
    EXPECT_EQ(*platform::user::NextTimerDueTick(), clock.TickMs() + 500);
    clock.Advance(499);
    // 499 of 500 ms is not yet due.
    EXPECT_SEQUENCE(Drain(), "not yet due", {});
    clock.Advance(1);
    EXPECT_SEQUENCE(Drain(), "due", kTimerSeq);
    // After the first due time at 500, the next dues at 1000, 1500 and 2000 all pass during this
    // advance, yet only one WM_TIMER is produced.
    clock.Advance(1600);  // three periods missed: one message
    EXPECT_SEQUENCE(Drain(), "periods missed", kTimerSeq);
    // This makes the timer due again, but KillTimer before the drain removes the pending message
    // too. A second kill of the same id fails.
    clock.Advance(500);
    EXPECT_TRUE(KillTimer(top, 1));
    EXPECT_SEQUENCE(Drain(), "killed", {});
    EXPECT_FALSE(KillTimer(top, 1));
    EXPECT_FALSE(platform::user::NextTimerDueTick());
}

// The calls of CountingTimerProc.
Recorder& ProcCalls() {
    // One recorder for all tests; each test that reads it clears it first.
    static Recorder calls;
    return calls;
}

void CALLBACK CountingTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD) {
    // The timer id is recorded in the wParam slot.
    ProcCalls().Received(hwnd, message, id, 0);
}

TEST_F(Queue, ThreadTimersGetTheirOwnIdsAndCallTheirProcedure) {
    ProcCalls().Clear();
    // A null window with id 0 asks for a thread timer; the expected results are distinct, nonzero
    // ids.
    const UINT_PTR first = SetTimer(nullptr, 0, 100, CountingTimerProc);
    const UINT_PTR second = SetTimer(nullptr, 0, 200, CountingTimerProc);
    ASSERT_NE(first, 0u);
    ASSERT_NE(first, second);
    // At 200 ms the 100 ms timer has two due times but gives one call, and the 200 ms timer gives
    // one, so two calls in all.
    platform::Clock::Get().Advance(200);
    Drain();
    EXPECT_SEQUENCE(ProcCalls(), "both due", Sequence{{WM_TIMER, kSent}, {WM_TIMER, kSent}});
    // Thread timers belong to no window, so the window cleanup in TearDown would not stop them.
    KillTimer(nullptr, first);
    KillTimer(nullptr, second);
}

TEST_F(Queue, APostedTimerMessageCannotCallAnArbitraryProcedure) {
    ProcCalls().Clear();
    // The lParam names CountingTimerProc, but no timer was set with it; the expectation is that
    // dispatch never calls it.
    PostThreadMessageW(GetCurrentThreadId(), WM_TIMER, 5,
                       reinterpret_cast<LPARAM>(CountingTimerProc));
    Drain();
    EXPECT_SEQUENCE(ProcCalls(), "posted timer message", {});
}

TEST_F(Queue, DestroyingAWindowStopsItsTimers) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    SetTimer(top, 1, 50, nullptr);
    DestroyWindow(top);
    platform::Clock::Get().Advance(100);
    // The timer was set 50 ms before the advance, but DestroyWindow must have removed it, so no
    // WM_TIMER and no due tick remain.
    EXPECT_SEQUENCE(Drain(), "after destruction", {});
    EXPECT_FALSE(platform::user::NextTimerDueTick());
}

TEST_F(Queue, AWindowThatIgnoresPaintingIsNotPaintedForEver) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    // The unary plus turns the captureless lambda into a plain function pointer so it can be cast
    // to LONG_PTR. The procedure returns 0 for WM_PAINT without validating, so the window stays
    // invalid. The queue must still hand out one paint per drain, or Drain would never end.
    SetWindowLongW(top, GWL_WNDPROC,
                   reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       return m == WM_PAINT ? 0 : DefWindowProcW(h, m, w, l);
                   }));
    InvalidateRect(top, nullptr, FALSE);
    EXPECT_SEQUENCE(Drain(), "one paint", Sequence{{WM_PAINT, kPosted}});
}

TEST_F(Queue, TranslateMessageTypesCharactersForPrintableKeys) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    struct Case {
        UINT vk;
        bool shift;
        // Zero also means TranslateMessage must return FALSE and queue nothing.
        WPARAM expected;  // 0: no character
    };
    const Case cases[] = {{'A', false, 'a'},      {'A', true, 'A'},         {'7', false, '7'},
                          {VK_SPACE, false, ' '}, {VK_RETURN, false, '\r'}, {VK_LEFT, false, 0},
                          {VK_F1, false, 0}};
    for (const auto& c : cases) {
        // Settle pumps any messages the injection produced, so the only message left afterwards is
        // the translated character.
        platform::user::InjectKey(VK_SHIFT, c.shift);
        Settle();
        // The message is built by hand and never queued. The lParam of 1 is a repeat count of one,
        // and the fields follow MSG order: hwnd, message, wParam, lParam, time, pt.
        MSG key{top, WM_KEYDOWN, c.vk, 1, 0, POINT{}};
        EXPECT_EQ(TranslateMessage(&key), c.expected ? TRUE : FALSE) << c.vk;
        MSG msg{};
        if (c.expected) {
            ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
            EXPECT_EQ(msg.message, WM_CHAR);
            EXPECT_EQ(msg.wParam, c.expected);
        }
        // Exactly one character per key: after it, or for a key with no character, the queue is
        // empty.
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    }
}

TEST_F(Queue, MessagesCarryTheClocksTime) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    platform::Clock::Get().Advance(1234);
    PostMessageW(top, WM_USER, 0, 0);
    MSG msg{};
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    // The clock does not move between the post and the get, so the stamp at posting equals the
    // current tick.
    EXPECT_EQ(msg.time, platform::Clock::Get().TickMs());
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), msg.time);
}

TEST_F(Queue, TheIdleHookRunsWhenNothingIsReady) {
    int calls = 0;
    // Returning true keeps GetMessageW from blocking, so it calls the hook again. On the second
    // call the quit is posted, and GetMessageW returns FALSE with code 5.
    platform::user::SetIdleHook([&calls] {
        ++calls;
        if (calls == 2) {
            PostQuitMessage(5);
        }
        return true;
    });
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(Queue, AWaitingThreadWakesForADueVirtualTimer) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    SetTimer(top, 3, 1000, nullptr);
    // Atomic because the hook writes it on this thread while the mover reads it on its own.
    std::atomic<bool> idle{false};
    platform::user::SetIdleHook([&idle] {
        idle = true;
        return false;  // let the thread block
    });
    // The mover waits until the hook shows the test thread has nothing ready and is about to
    // block. Advancing earlier would only make the timer ready before the wait, so the wake-up
    // would go untested.
    std::thread mover([&idle] {
        while (!idle) {
            std::this_thread::yield();
        }
        platform::Clock::Get().Advance(1000);
    });
    MSG msg{};
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    mover.join();
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 3u);
}

// What the window procedure saw while handling the cross-thread send.
struct CrossThread {
    DWORD thread = 0;
    BOOL inSend = FALSE;
};

LRESULT CALLBACK CrossThreadProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        auto* seen = reinterpret_cast<CrossThread*>(lParam);
        seen->thread = GetCurrentThreadId();
        seen->inSend = InSendMessage();
        // 21 is sent, so 42 is returned.
        return static_cast<LRESULT>(wParam * 2);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(Queue, SendMessageFromAnotherThreadRunsOnTheOwnersThreadAndWaits) {
    user_test::ProcClass(u"CrossThread", CrossThreadProc);
    HWND top = CreateTopLevel(u"CrossThread");
    Settle();
    CrossThread seen;
    LRESULT result = 0;
    // The send blocks the sender until the owner's GetMessageW loop handles it. That handling
    // happens inside GetMessageW and never shows up as a retrieved message. The post after it ends
    // the loop only once the send has returned.
    std::thread sender([&] {
        result = SendMessageW(top, WM_USER, 21, reinterpret_cast<LPARAM>(&seen));
        PostMessageW(top, WM_USER + 1, 0, 0);
    });
    MSG msg{};
    do {
        ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    } while (msg.message != WM_USER + 1);
    sender.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(seen.thread, GetCurrentThreadId());
    EXPECT_TRUE(seen.inSend);
    // InSendMessage was TRUE inside the handler and must be FALSE again once the loop is back on
    // its own messages.
    EXPECT_FALSE(InSendMessage());
}

TEST_F(Queue, AThreadsWindowsAndTimersEndWithTheThread) {
    HWND orphan = nullptr;
    std::thread owner([&] {
        // Style 0 makes an invisible window owned by the short-lived thread; the child and both
        // timers belong to that thread too.
        orphan = CreateTopLevel(RecorderClass(u"Recorder"), 0);
        CreateChild(orphan, {0, 0, 10, 10}, RecorderClass(u"Recorder"));
        SetTimer(orphan, 1, 100, nullptr);
        SetTimer(nullptr, 0, 100, nullptr);
    });
    owner.join();
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_FALSE(platform::user::NextTimerDueTick());
    // The handle now names no window, so the send yields 0 and the post fails.
    EXPECT_EQ(SendMessageW(orphan, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(orphan, WM_USER, 0, 0));
}

TEST_F(Queue, ManyThreadsPostingLoseNothing) {
    HWND top = CreateTopLevel(RecorderClass(u"Recorder"));
    Settle();
    // 4 threads of 200 posts each must give exactly 800 messages.
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([top] {
            for (int i = 0; i < kEach; ++i) {
                PostMessageW(top, WM_USER, 0, 0);
            }
        });
    }
    // All posts are in the queue before the drain starts, so the count cannot depend on timing.
    for (auto& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(Drain().size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace
