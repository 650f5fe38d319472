#include "script_runner.h"

#include "platform/automation_error.h"
#include "platform/driver.h"

namespace platform::automation {

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines)
    : lines_(std::move(lines)), finished_(lines_.empty()) {}

void ScriptRunner::RunNext(Driver& driver) {
    if (finished_) {
        return;
    }
    // Advance first: the action may come back here through a nested idle point.
    const ScriptLine& line = lines_[next_++];
    finished_ = line.endsScript || next_ == lines_.size();
    try {
        line.action(driver);
    } catch (const AutomationError& error) {
        if (!failure_) {
            failure_ = Describe(line) + ": " + error.what();
        }
        finished_ = true;
    }
}

std::string ScriptRunner::NextLine() const {
    return finished_ ? std::string() : Describe(lines_[next_]);
}

std::string ScriptRunner::Describe(const ScriptLine& line) {
    return "script line " + std::to_string(line.number) + " (" + line.text + ")";
}

}  // namespace platform::automation
