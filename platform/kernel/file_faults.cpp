/*
 * Keeps one process-wide fault plan behind a mutex: FailAfter arms it with a count of operations
 * to let through and a mode, each Next call spends one of them, and the first call past the count
 * gets the fault; Reset disarms it.
 */
#include "kernel/file_faults.h"

#include <mutex>

namespace platform::file_faults {
namespace {

struct Plan {
    std::mutex mutex;
    bool armed = false;
    int okOpsLeft = 0;
    Mode mode = Mode::Fail;
};

Plan& ThePlan() {
    static auto* const plan = new Plan;  // never destroyed: threads may use it during exit
    return *plan;
}

}  // namespace

void FailAfter(int okOps, Mode mode) {
    Plan& plan = ThePlan();
    std::lock_guard lock(plan.mutex);
    plan.armed = true;
    plan.okOpsLeft = okOps < 0 ? 0 : okOps;
    plan.mode = mode;
}

void Reset() {
    Plan& plan = ThePlan();
    std::lock_guard lock(plan.mutex);
    plan.armed = false;
}

Outcome Next(bool isWrite) {
    Plan& plan = ThePlan();
    std::lock_guard lock(plan.mutex);
    if (!plan.armed) {
        return Outcome::Proceed;
    }
    if (plan.okOpsLeft > 0) {
        --plan.okOpsLeft;
        return Outcome::Proceed;
    }
    // Only Stop stays armed, so every later call fails as well; the other modes fault once and
    // then let calls proceed.
    plan.armed = plan.mode == Mode::Stop;
    return plan.mode == Mode::ShortWrite && isWrite ? Outcome::ShortWrite : Outcome::Fail;
}

}  // namespace platform::file_faults
