/*
 * Tests under a virtual-clock fixture that the tick count, sleeps and timed waits move only when
 * the test advances time, and that a signal ends a wait without any time passing. A separate death
 * test checks that the process exits with code 0 while detached threads still sleep or wait in
 * virtual time.
 */
#include <atomic>
#include <thread>

#include "virtual_clock.h"
#include "win32/kernel.h"

namespace {

using platform::Clock;

TEST_F(VirtualClockTest, TimeMovesOnlyWhenAdvanced) {
    EXPECT_TRUE(Clock::Get().IsVirtual());
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(Clock::Get().UnixMs(), kStartUnixMs);
    Clock::Get().Advance(1500);
    EXPECT_EQ(GetTickCount(), 1500u);
    EXPECT_EQ(Clock::Get().UnixMs(), kStartUnixMs + 1500);
}

TEST_F(VirtualClockTest, SleeperWakesOnlyAfterEnoughVirtualTime) {
    std::atomic<bool> woke{false};
    std::atomic<DWORD> slept{0};
    std::thread sleeper([&] {
        const DWORD start = GetTickCount();
        Sleep(250);
        // The difference is taken in virtual ticks, so it shows how far the clock was advanced
        // while the thread slept.
        slept = GetTickCount() - start;
        woke = true;
    });
    AdvanceUntil(woke);
    sleeper.join();
    EXPECT_GE(slept.load(), 250u);
}

TEST_F(VirtualClockTest, WaitTimesOutInVirtualTime) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<bool> done{false};
    std::atomic<DWORD> result{0};
    std::atomic<DWORD> waited{0};
    std::thread waiter([&] {
        const DWORD start = GetTickCount();
        result = WaitForSingleObject(event, 500);
        waited = GetTickCount() - start;
        done = true;
    });
    AdvanceUntil(done);
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_TIMEOUT);
    EXPECT_GE(waited.load(), 500u);
    // The auto-reset event was never set, so a zero timeout still gives WAIT_TIMEOUT.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
}

TEST_F(VirtualClockTest, SignalEndsAWaitBeforeItsTimeout) {
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<DWORD> result{WAIT_FAILED};
    std::thread waiter([&] { result = WaitForSingleObject(event, 500); });
    // SetEvent may run before or after the waiter starts; either way the wait succeeds, because
    // the auto-reset event stays signalled until it is taken.
    EXPECT_TRUE(SetEvent(event));
    waiter.join();
    EXPECT_EQ(result.load(), WAIT_OBJECT_0);
    // Nothing advanced the clock, so the tick count is still 0.
    EXPECT_EQ(GetTickCount(), 0u);
    CloseHandle(event);
}

}  // namespace

namespace {

TEST(ClockExitTest, ProcessEndsWhileThreadsWaitInVirtualTime) {
    // The threadsafe style re-executes the test binary for the death test instead of forking a
    // process that already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exits while one thread sleeps and another waits forever, and passes only if the exit still
    // ends with code 0.
    EXPECT_EXIT(
        {
            Clock::Get().UseVirtual(0);
            std::thread([] { Sleep(10); }).detach();
            HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            std::thread([never] { WaitForSingleObject(never, INFINITE); }).detach();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
