// Runs a script one line at a time, from the user-interface thread's idle points.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/driver.h"
#include "platform/script_commands.h"

namespace platform::automation {

class Driver;

class ScriptRunner {
  public:
    explicit ScriptRunner(std::unique_ptr<ScriptSource> source);
    explicit ScriptRunner(std::vector<ScriptLine> lines);

    // Runs the next line. May be called again while a line is still running (a tap that
    // opened a message box reaches the box's idle point), which runs the line after it.
    // While a line waits (see Driver::LeaveWait), each call moves its wait on instead: the
    // virtual clock by a step, or a short real pause.
    void RunNext(Driver& driver);
    // The last line ran and no wait is left, `exit` ran, or a line failed.
    bool Finished() const { return finished_ && !wait_; }
    // "script line N (command): reason" for the line that failed.
    const std::optional<std::string>& Failure() const { return failure_; }
    // "script line N (command)" for the line that runs next; empty when finished.
    std::string NextLine() const;

  private:
    struct Waiting {
        Driver::PendingWait wait;
        std::uint32_t startTick = 0;
        std::string line;
    };

    static std::string Describe(const ScriptLine& line);
    // True once the wait is over; a wait that ran out with a failure ends the script.
    bool StepWait();

    // Reads the line after the one about to run; a line that cannot be read any more (the
    // file changed) fails the script there.
    void ReadAhead();

    std::unique_ptr<ScriptSource> source_;
    std::optional<ScriptLine> next_;
    bool finished_ = false;
    std::optional<Waiting> wait_;
    std::optional<std::string> failure_;
};

}  // namespace platform::automation
