/*
 * Tests CMessageLoop, whose message queue takes tasks from any thread and runs them on the thread
 * the loop works on. Tasks run through Run and also through other message pumping on the attached
 * thread, such as PumpUntilIdle or a nested GetMessageW loop. The tests check per-thread posting
 * order, that tasks wait until Attach, that PostQuitMessage's code becomes Run's result, and that
 * destroying the loop drops tasks not yet run.
 */
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "CMessageLoop.h"
#include "platform/testing/window_system.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

TEST(CMessageLoop, TasksFromManyThreadsRunOnTheLoopThreadInPostingOrder) {
    CMessageLoop loop;
    ASSERT_TRUE(loop.Attach());
    CMessageQueue* queue = loop.GetMessageQueue();
    // The loop is attached to this thread, so every task must find this id.
    const DWORD loopThread = GetCurrentThreadId();
    constexpr int kThreads = 4;
    constexpr int kTasksPerThread = 200;
    std::map<int, std::vector<int>> seen;
    // seen and wrongThread are written only by tasks, which run one at a time on the loop thread,
    // so the test uses no lock.
    int wrongThread = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kTasksPerThread; ++i) {
                queue->Post([&, t, i] {
                    wrongThread += GetCurrentThreadId() != loopThread ? 1 : 0;
                    seen[t].push_back(i);
                });
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    // The posters are joined first, so all 4 x 200 = 800 tasks are queued before the pump.
    platform::user::PumpUntilIdle();
    EXPECT_EQ(wrongThread, 0);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [thread, order] : seen) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kTasksPerThread)) << "thread " << thread;
        for (int i = 0; i < kTasksPerThread; ++i) {
            // Only each thread's own order is checked; how the threads interleave may vary.
            EXPECT_EQ(order[static_cast<std::size_t>(i)], i) << "thread " << thread;
        }
    }
    loop.Detach();
}

TEST(CMessageLoop, TasksPostedBeforeAttachWaitForTheLoop) {
    CMessageLoop loop;
    std::vector<int> ran;
    loop.GetMessageQueue()->Post([&] { ran.push_back(1); });
    loop.GetMessageQueue()->Post([&] { ran.push_back(2); });
    platform::user::PumpUntilIdle();
    // Before Attach, pumping this thread leaves the queued tasks waiting.
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(loop.Attach());
    platform::user::PumpUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    loop.Detach();
}

TEST(CMessageLoop, RunDispatchesTasksUntilQuitAndReturnsItsCode) {
    CMessageLoop loop;
    std::vector<int> ran;
    CMessageQueue* queue = loop.GetMessageQueue();
    // The loop is never attached here; Run alone dispatches what the other thread queued.
    std::thread poster([&] {
        queue->Post([&] {
            ran.push_back(1);
            // Posted from a task: runs after the tasks already queued.
            queue->Post([&] {
                ran.push_back(3);
                PostQuitMessage(7);
            });
        });
        queue->Post([&] { ran.push_back(2); });
    });
    poster.join();
    // The quit code 7 posted by the last task becomes Run's result.
    EXPECT_EQ(loop.Run(), 7);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(CMessageLoop, NestedLoopsOfTheThreadRunTasksToo) {
    CMessageLoop loop;
    ASSERT_TRUE(loop.Attach());
    std::vector<int> ran;
    CMessageQueue* queue = loop.GetMessageQueue();
    queue->Post([&] {
        ran.push_back(1);
        // A modal loop inside a task, like a message box raised from a protocol event.
        queue->Post([&] {
            ran.push_back(2);
            PostQuitMessage(0);
        });
        MSG msg{};
        // The nested loop ends on the quit posted by task 2, so 3 is pushed after 2.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            DispatchMessageW(&msg);
        }
        ran.push_back(3);
    });
    platform::user::PumpUntilIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    loop.Detach();
}

TEST(CMessageLoop, DestroyedLoopDropsWhatIsLeft) {
    int ran = 0;
    {
        CMessageLoop loop;
        ASSERT_TRUE(loop.Attach());
        loop.GetMessageQueue()->Post([&] { ++ran; });
    }
    platform::user::PumpUntilIdle();
    // The attached loop was destroyed at the end of the scope before any pumping, so its task
    // never ran.
    EXPECT_EQ(ran, 0);
}

}  // namespace
