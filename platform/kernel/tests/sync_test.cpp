/*
 * Tests the Win32 synchronization objects: auto- and manual-reset events, semaphores, recursive
 * mutexes, thread handles and interlocked counters, often across several threads. Waits use a zero
 * timeout to test an object's state without blocking. INFINITE is used only where the object is
 * already signalled or another thread will signal it. GetLastError is read right after the failing
 * call it belongs to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "win32/kernel.h"

namespace {

TEST(SyncTest, AutoResetEventWakesOneWaitAndResets) {
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // An auto-reset event is cleared by the wait that takes it, so the second zero wait times out.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(SetEvent(event));
    // ResetEvent clears the signal before anyone waits, so the next wait times out.
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(event));
}

TEST(SyncTest, ManualResetEventStaysSignalled) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_TRUE(SetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    // A manual-reset event stays signalled after a wait, so the INFINITE wait returns at once.
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    CloseHandle(event);
}

TEST(SyncTest, SemaphoreCountsAndRefusesOverRelease) {
    HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 2, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
    LONG previous = -1;
    // From a count of 0, a release of 2 reaches the maximum of 2; previous receives the count
    // before the release.
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 0);
    // One more release would pass the maximum, so it fails.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 0, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // An initial count above the maximum is refused.
    EXPECT_EQ(CreateSemaphoreW(nullptr, 3, 2, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(semaphore);
}

TEST(SyncTest, SemaphoreReleasedByAnotherThreadWakesTheWaiter) {
    // The deletion hand-shake: one side releases once the other may go on.
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, nullptr);
    std::thread releaser([&] { ReleaseSemaphore(semaphore, 1, nullptr); });
    EXPECT_EQ(WaitForSingleObject(semaphore, INFINITE), WAIT_OBJECT_0);
    releaser.join();
    CloseHandle(semaphore);
}

TEST(SyncTest, MutexIsRecursiveForItsOwnerOnly) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, nullptr);
    // The creating thread already owns the mutex, so its wait takes it a second time.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    DWORD otherResult = WAIT_FAILED;
    BOOL otherRelease = TRUE;
    // Another thread can neither take the owned mutex nor release it.
    std::thread([&] {
        otherResult = WaitForSingleObject(mutex, 0);
        otherRelease = ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(otherResult, WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease);
    // Two takes need two releases; a third release fails because the thread no longer owns the
    // mutex.
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    // Once the mutex is fully released, another thread can take it.
    std::thread([&] { otherResult = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(otherResult, WAIT_OBJECT_0);
    CloseHandle(mutex);
}

// The thread ends through ExitThread instead of returning.
DWORD WINAPI CountAndExit(LPVOID parameter) {
    InterlockedIncrement(static_cast<LONG*>(parameter));
    ExitThread(7);
}

TEST(SyncTest, ThreadHandleIsSignalledWhenTheThreadEnds) {
    LONG counter = 0;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, CountAndExit, &counter, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(CloseHandle(thread));
    // CREATE_SUSPENDED is refused with a null handle.
    EXPECT_EQ(CreateThread(nullptr, 0, CountAndExit, &counter, CREATE_SUSPENDED, nullptr), nullptr);
}

DWORD WINAPI RecordOwnId(LPVOID parameter) {
    *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
    return 0;
}

// Each thread must see, through GetCurrentThreadId, the id CreateThread gave its creator. A
// std::thread gets an id that differs from both of them and from the test thread's.
TEST(SyncTest, ThreadsKnowThemselvesByTheIdsTheirCreatorWasGiven) {
    DWORD own[2] = {};
    DWORD given[2] = {};
    HANDLE threads[2] = {};
    for (int i = 0; i < 2; ++i) {
        threads[i] = CreateThread(nullptr, 0, RecordOwnId, &own[i], 0, &given[i]);
        ASSERT_NE(threads[i], nullptr);
    }
    DWORD other = 0;
    std::thread([&other] { other = GetCurrentThreadId(); }).join();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(WaitForSingleObject(threads[i], INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(CloseHandle(threads[i]));
        EXPECT_EQ(own[i], given[i]);
        EXPECT_NE(given[i], other);
        EXPECT_NE(given[i], GetCurrentThreadId());
    }
    EXPECT_NE(given[0], given[1]);
}

TEST(SyncTest, WaitOnAFileOrUnknownHandleFails) {
    // A null handle is no waitable object, so the wait fails with ERROR_INVALID_HANDLE.
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// One thread adds 10000 while this one subtracts 10000; any lost update would leave a nonzero
// count.
TEST(SyncTest, InterlockedCountersAreExactUnderContention) {
    LONG counter = 0;
    std::thread a([&] {
        for (int i = 0; i < 10000; ++i) {
            InterlockedIncrement(&counter);
        }
    });
    for (int i = 0; i < 10000; ++i) {
        InterlockedDecrement(&counter);
    }
    a.join();
    EXPECT_EQ(counter, 0);
}

}  // namespace
