// Test helper: holds the user-interface thread's idle hook while it lives. Whenever that
// thread goes idle, also inside the nested loops of menus, dialogs, message boxes and
// gestures, it runs the next queued step, so a test can act inside those loops; once the
// steps are done, a standing watch takes their place, or, without one, a loop that still
// waits is given up once rather than hanging the test.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/testing/window_system.h"
#include "win32/user.h"

namespace platform::testing {

class IdleSteps {
  public:
    // Gives up by ending the waiting loop with WM_QUIT; the test's own expectations then fail.
    IdleSteps()
        : IdleSteps([] {
              PostQuitMessage(kGaveUpCode);
              return true;
          }) {}
    // Gives up with `giveUp`, which returns true when it ended something; until it does, it
    // is asked again at the next idle point.
    explicit IdleSteps(std::function<bool()> giveUp) : giveUp_(std::move(giveUp)) {
        user::SetIdleHook([this] { return OnIdle(); });
    }
    ~IdleSteps() {
        user::SetIdleHook(nullptr);
        MSG quit;
        PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    IdleSteps(const IdleSteps&) = delete;
    IdleSteps& operator=(const IdleSteps&) = delete;

    void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Runs at every idle point once the steps are done, for as long as this lives, and
    // returns true when it did something; the thread then never gives up but waits for what
    // the watch waits for.
    void Watch(std::function<bool()> watch) { watch_ = std::move(watch); }
    // Drops the steps not run yet.
    void Clear() { steps_.clear(); }
    bool Done() const { return steps_.empty(); }
    // True when a nested loop was given up after the last step.
    bool GaveUp() const { return gaveUp_; }

  private:
    static constexpr int kGaveUpCode = 99;

    bool OnIdle() {
        if (!steps_.empty()) {
            std::function<void()> step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        }
        if (watch_) {
            return watch_();
        }
        if (!gaveUp_ && giveUp_()) {
            gaveUp_ = true;
            return true;
        }
        return false;
    }

    std::deque<std::function<void()>> steps_;
    std::function<bool()> watch_;
    std::function<bool()> giveUp_;
    bool gaveUp_ = false;
};

// Every message box that opens while it lives, in whatever loop, is read and answered with
// OK.
class MessageBoxAnswers {
  public:
    MessageBoxAnswers() {
        idle_.Watch([this] {
            if (const auto box = user::OpenMessageBox()) {
                seen.push_back(*box);
                return user::AnswerMessageBox(IDOK);
            }
            return false;
        });
    }

    // The boxes answered, in the order they opened.
    std::vector<user::MessageBoxSnapshot> seen;

  private:
    IdleSteps idle_;
};

}  // namespace platform::testing
