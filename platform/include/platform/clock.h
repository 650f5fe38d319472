// The one source of time for the whole runtime: real time, or a virtual clock that tests
// and scripts move forward explicitly so that nothing depends on wall-clock speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class Clock {
  public:
    static Clock& Get();

    // Milliseconds since the clock started (GetTickCount); wraps like a DWORD.
    // The virtual clock starts at 0 on every UseVirtual.
    std::uint32_t TickMs();
    // Milliseconds since 1970-01-01 UTC (GetSystemTimeAsFileTime).
    std::int64_t UnixMs();

    void UseVirtual(std::int64_t startUnixMs);
    bool IsVirtual();
    // Virtual clock only: moves time forward and wakes everyone waiting on it.
    void Advance(std::uint32_t ms);
    // Real sleep, or blocks until the virtual clock has advanced `ms`. Switching the
    // clock's mode wakes virtual sleepers at once.
    void SleepMs(std::uint32_t ms);
    // Back to real time (tests restore it in their teardown).
    void UseReal();

    // Registers a callback run after every Advance and mode switch, for code that waits
    // on its own condition variable with a timeout in clock time. Kept for the process.
    void OnTimeChanged(std::function<void()> wake);

  private:
    Clock() = default;
    void NotifyTimeChanged(std::unique_lock<std::mutex>& lock);

    const std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable changed_;
    bool virtual_ = false;
    std::uint64_t epoch_ = 0;  // counts mode switches
    std::int64_t virtualStartUnixMs_ = 0;
    std::uint64_t virtualElapsedMs_ = 0;
    std::mutex listenersMutex_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
