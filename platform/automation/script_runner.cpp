#include "script_runner.h"

#include "automation/automation_error.h"
#include "automation/driver.h"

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
            failure_ = "script line " + std::to_string(line.number) + " (" + line.text +
                       "): " + error.what();
        }
        finished_ = true;
    }
}

}  // namespace platform::automation
