/*
 * Drives a ScriptSource one line per call and keeps the next line read ahead, so it can tell when
 * the script is done. A line's action may leave a pending wait with the driver; later calls then
 * only move that wait on until its condition holds or its time runs out. The first failure,
 * whether from reading, running or a timed-out wait, is kept and ends the script.
 */
#include "script_runner.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/automation_error.h"
#include "platform/clock.h"
#include "platform/driver.h"

namespace platform::automation {

namespace {

// How far a waiting line moves the virtual clock, or pauses in real time, between looks.
constexpr std::uint32_t kVirtualStepMs = 100;
constexpr std::uint32_t kRealPauseMs = 10;

// Lines parsed beforehand, handed out in order.
class ParsedScript : public ScriptSource {
  public:
    explicit ParsedScript(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
    // Each line is moved out and handed out only once.
    std::optional<ScriptLine> Next() override {
        if (next_ == lines_.size()) {
            return std::nullopt;
        }
        return std::move(lines_[next_++]);
    }

  private:
    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
};

}  // namespace

ScriptRunner::ScriptRunner(std::unique_ptr<ScriptSource> source) : source_(std::move(source)) {
    ReadAhead();
    // An empty script, or one whose first line cannot be read, is already finished before any
    // call.
    finished_ = !next_;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines)
    : ScriptRunner(std::make_unique<ParsedScript>(std::move(lines))) {}

void ScriptRunner::ReadAhead() {
    try {
        next_ = source_->Next();
    } catch (const AutomationError& error) {
        next_.reset();
        if (!failure_) {
            failure_ = std::string("script ") + error.what();
        }
    }
}

bool ScriptRunner::StepWait() {
    if (wait_->wait.condition()) {
        wait_.reset();
        return true;
    }
    Clock& clock = Clock::Get();
    // Unsigned subtraction gives the elapsed time even if the tick count wraps.
    const std::uint32_t waited = clock.TickMs() - wait_->startTick;
    if (waited >= wait_->wait.ms) {
        if (wait_->wait.failure && !failure_) {
            failure_ = wait_->line + ": " + *wait_->wait.failure;
            finished_ = true;
        }
        wait_.reset();
        // A wait without failure text that runs out simply ends, and the next line runs in the
        // same call.
        return !finished_;
    }
    // Steps never pass the limit: with 1000 ms allowed and 950 gone, the virtual clock moves 50
    // rather than 100.
    const std::uint32_t left = wait_->wait.ms - waited;
    if (clock.IsVirtual()) {
        clock.Advance(std::min(kVirtualStepMs, left));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kRealPauseMs, left)));
    }
    return false;
}

void ScriptRunner::RunNext(Driver& driver) {
    if (wait_ && !StepWait()) {
        return;
    }
    if (finished_) {
        return;
    }
    // Advance first: the action may come back here through a nested idle point.
    const ScriptLine line = std::move(*next_);
    next_.reset();
    // A line that ends the script reads nothing after it, so finished_ becomes true.
    if (!line.endsScript) {
        ReadAhead();
    }
    finished_ = !next_;
    try {
        line.action(driver);
        if (auto wait = driver.TakePendingWait()) {
            wait_ = Waiting{std::move(*wait), Clock::Get().TickMs(), Describe(line)};
        }
    } catch (const AutomationError& error) {
        if (!failure_) {
            failure_ = Describe(line) + ": " + error.what();
        }
        finished_ = true;
    }
}

std::string ScriptRunner::NextLine() const {
    return finished_ ? std::string() : Describe(*next_);
}

std::string ScriptRunner::Describe(const ScriptLine& line) {
    return "script line " + std::to_string(line.number) + " (" + line.text + ")";
}

}  // namespace platform::automation
