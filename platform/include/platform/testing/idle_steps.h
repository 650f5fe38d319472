// Test helper: runs queued steps, one a time, whenever the user-interface thread goes
// idle, so a test can act inside the nested loops of menus, dialogs and gestures.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/testing/window_system.h"
#include "win32/user.h"

namespace platform::testing {

class IdleSteps {
  public:
    IdleSteps() {
        user::SetIdleHook([this] {
            if (steps_.empty()) {
                // Nothing left to do but a nested loop still waits: end it rather than
                // hang the test; the test's own expectations then fail.
                if (!gaveUp_) {
                    gaveUp_ = true;
                    PostQuitMessage(kGaveUpCode);
                    return true;
                }
                return false;
            }
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        });
    }
    ~IdleSteps() {
        user::SetIdleHook(nullptr);
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    IdleSteps(const IdleSteps&) = delete;
    IdleSteps& operator=(const IdleSteps&) = delete;

    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    bool Done() const { return steps_.empty(); }
    // True when a nested loop was still waiting after the last step.
    bool GaveUp() const { return gaveUp_; }

  private:
    static constexpr int kGaveUpCode = 99;
    std::deque<std::function<void()>> steps_;
    bool gaveUp_ = false;
};

}  // namespace platform::testing
