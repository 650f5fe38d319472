// Connecting again by itself after the connection was lost: attempts on the user-interface
// thread's clock, each waiting about twice as long as the one before (a random part keeps
// many handhelds that lost the same server from coming back at the same moment), from a
// few seconds up to five minutes apart.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "win32/types.h"

namespace protocol {

// The first attempt comes within this long.
inline constexpr std::uint32_t kFirstReconnectMs = 10000;
// Attempts are never further apart than this.
inline constexpr std::uint32_t kLongestReconnectMs = 300000;

// A server that refuses logins for a while (too many lately) is tried again this much later.
inline constexpr std::uint32_t kRefusedLoginsWaitMs = 60000;

// The wait before attempt `attempt` (0 for the first): between half of and the whole of
// kFirstReconnectMs doubled `attempt` times, at most kLongestReconnectMs; `jitter` in
// [0, 1] picks where in that range.
std::uint32_t ReconnectDelayMs(int attempt, double jitter);

class Reconnection {
  public:
    // `attempt` runs on the thread that made this object, when an attempt is due.
    explicit Reconnection(std::function<void()> attempt);
    ~Reconnection();
    Reconnection(const Reconnection&) = delete;
    Reconnection& operator=(const Reconnection&) = delete;

    // The connection was lost, or an attempt failed: the next attempt, after the back-off
    // or after `atLeastMs` when that is longer (a server that refuses logins for a while).
    void ScheduleNext(std::uint32_t atLeastMs = 0);
    // Connected again, or the user has connected or disconnected by hand: no more attempts,
    // and the next loss starts from the shortest wait.
    void Stop();
    // Connecting again is under way: an attempt is waiting or running.
    bool Active() const { return active_; }
    // Marks an attempt as running at once (the user asked), without waiting for the timer.
    void AttemptNow();

  private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void KillPendingTimer();

    std::function<void()> attempt_;
    // Seeded at the first attempt: most runs never lose their connection, and asking the
    // host for a seed costs every start a noticeable part of its time.
    std::optional<std::minstd_rand> random_;
    int attempts_ = 0;
    bool active_ = false;
    UINT_PTR timer_ = 0;
};

}  // namespace protocol
