/*
 * Runs reconnect attempts on thread timers that have no window. Each object records its timer id
 * in a shared map, and the static timer procedure uses that map to find the object. ScheduleNext
 * picks the back-off wait and counts the attempt, while Stop resets the count. Every path kills
 * the pending timer first, so one object never has two timers waiting.
 */
#include "Reconnection.h"

#include <algorithm>
#include <map>

#include "win32/user.h"

namespace protocol {

namespace {

// The timers of the objects waiting; the timer procedure has nothing else to find its
// object by. User-interface thread only.
std::map<UINT_PTR, Reconnection*>& Waiting() {
    static std::map<UINT_PTR, Reconnection*> waiting;
    return waiting;
}

}  // namespace

std::uint32_t ReconnectDelayMs(int attempt, double jitter) {
    std::uint64_t longest = kFirstReconnectMs;
    // Doubles at most `attempt` times and stops once the cap is reached, so a large count cannot
    // overflow. For example, attempt 3 gives 80000 ms, while attempt 5 reaches 320000 and is cut
    // to 300000.
    for (int doubled = 0; doubled < attempt && longest < kLongestReconnectMs; ++doubled) {
        longest *= 2;
    }
    longest = std::min<std::uint64_t>(longest, kLongestReconnectMs);
    const double part = std::clamp(jitter, 0.0, 1.0);
    // Jitter maps onto half to all of the wait: with 80000 ms and jitter 0.5 the wait is 80000 ×
    // 0.75 = 60000 ms.
    return static_cast<std::uint32_t>(static_cast<double>(longest) * (0.5 + part / 2));
}

Reconnection::Reconnection(std::function<void()> attempt) : attempt_(std::move(attempt)) {}

Reconnection::~Reconnection() {
    KillPendingTimer();
}

void Reconnection::ScheduleNext(std::uint32_t atLeastMs) {
    KillPendingTimer();
    active_ = true;
    if (!random_) {
        random_.emplace(std::random_device{}());
    }
    const double jitter = std::uniform_real_distribution<double>(0.0, 1.0)(*random_);
    // atLeastMs can only lengthen the wait: a 60000 ms refusal wait overrides a 12000 ms back-off.
    const std::uint32_t wait = std::max(ReconnectDelayMs(attempts_, jitter), atLeastMs);
    ++attempts_;
    // A zero id means no timer was made; then nothing is registered and no attempt will fire.
    timer_ = SetTimer(nullptr, 0, wait, &Reconnection::OnTimer);
    if (timer_ != 0) {
        Waiting()[timer_] = this;
    }
}

void Reconnection::Stop() {
    KillPendingTimer();
    active_ = false;
    attempts_ = 0;
}

void Reconnection::AttemptNow() {
    KillPendingTimer();
    active_ = true;
}

void Reconnection::KillPendingTimer() {
    if (timer_ != 0) {
        KillTimer(nullptr, timer_);
        Waiting().erase(timer_);
        timer_ = 0;
    }
}

void CALLBACK Reconnection::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Waiting().find(id);
    if (found == Waiting().end()) {
        // A timer that no object owns any more is killed so that it stops firing.
        KillTimer(nullptr, id);
        return;
    }
    Reconnection* self = found->second;
    // Win32 timers repeat, so the timer is killed before the attempt runs; the attempt may call
    // ScheduleNext, which sets a new one.
    self->KillPendingTimer();
    self->attempt_();
}

}  // namespace protocol
