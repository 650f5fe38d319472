// The scheduler's promises hold whichever thread runs an action, its own or a caller of
// Settle that finds actions not taken yet: each runs once, in posting order, never two at a
// time, and a delayed one not before the clock reaches it.
#include "NetworkScheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace protocol {
namespace {

// The actions' numbers in the order they ran, and whether two ever ran at once.
class ActionLog {
  public:
    NetworkScheduler::Action Entry(int number) {
        return [this, number] {
            if (inside_.exchange(true)) {
                overlapped_ = true;
            }
            std::this_thread::yield();  // room for another runner to step in, were it allowed
            {
                std::lock_guard lock(mutex_);
                order_.push_back(number);
            }
            inside_ = false;
        };
    }
    std::vector<int> Order() {
        std::lock_guard lock(mutex_);
        return order_;
    }
    bool Overlapped() const { return overlapped_; }

  private:
    std::mutex mutex_;
    std::vector<int> order_;
    std::atomic<bool> inside_ = false;
    std::atomic<bool> overlapped_ = false;
};

std::vector<int> Numbers(int count) {
    std::vector<int> numbers;
    for (int number = 0; number < count; ++number) {
        numbers.push_back(number);
    }
    return numbers;
}

TEST(NetworkSchedulerTest, SettleReturnsOnceEveryActionPostedHasRunOnceInOrder) {
    constexpr int kRounds = 200;
    constexpr int kPerRound = 10;
    ActionLog log;
    NetworkScheduler scheduler;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPerRound; ++i) {
            scheduler.Post(log.Entry(round * kPerRound + i));
        }
        scheduler.Settle();
        ASSERT_EQ(log.Order().size(), static_cast<std::size_t>((round + 1) * kPerRound));
    }
    EXPECT_EQ(log.Order(), Numbers(kRounds * kPerRound));
    EXPECT_FALSE(log.Overlapped());
}

TEST(NetworkSchedulerTest, SettlingFromTwoThreadsKeepsOneActionAtATimeInOrder) {
    constexpr int kActions = 2000;
    ActionLog log;
    NetworkScheduler scheduler;
    std::atomic<bool> posting = true;
    std::thread settler([&] {
        while (posting) {
            scheduler.Settle();
        }
    });
    for (int number = 0; number < kActions; ++number) {
        scheduler.Post(log.Entry(number));
        if (number % 7 == 0) {
            scheduler.Settle();
        }
    }
    posting = false;
    settler.join();
    scheduler.Settle();
    EXPECT_EQ(log.Order(), Numbers(kActions));
    EXPECT_FALSE(log.Overlapped());
}

class VirtualClockSchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Clock::Get().UseVirtual(1'700'000'000'000); }
    void TearDown() override { platform::Clock::Get().UseReal(); }
};

TEST_F(VirtualClockSchedulerTest, ADelayedActionWaitsForTheClockAndThenRunsAfterThoseBefore) {
    ActionLog log;
    NetworkScheduler scheduler;
    scheduler.PostAfter(50, log.Entry(2));
    scheduler.Post(log.Entry(0));
    scheduler.PostAfter(20, log.Entry(1));
    scheduler.Settle();
    EXPECT_EQ(log.Order(), std::vector<int>{0});
    platform::Clock::Get().Advance(20);
    EXPECT_EQ(log.Order(), (std::vector<int>{0, 1}));
    platform::Clock::Get().Advance(29);
    scheduler.Settle();
    EXPECT_EQ(log.Order(), (std::vector<int>{0, 1}));
    platform::Clock::Get().Advance(1);
    EXPECT_EQ(log.Order(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace protocol
