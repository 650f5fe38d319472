// Puts the clock into virtual time for a test and back to real time afterwards.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"

class VirtualClockTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStartUnixMs = 1700000000000;  // 2023-11-14 22:13:20 UTC
    void SetUp() override { platform::Clock::Get().UseVirtual(kStartUnixMs); }
    void TearDown() override { platform::Clock::Get().UseReal(); }

    // Advances in small steps until `done`, as a driver stepping through timers would;
    // returns how far the clock moved.
    static std::uint32_t AdvanceUntil(const std::atomic<bool>& done, std::uint32_t step = 10) {
        std::uint32_t advanced = 0;
        while (!done) {
            platform::Clock::Get().Advance(step);
            advanced += step;
            std::this_thread::yield();
        }
        return advanced;
    }
};
