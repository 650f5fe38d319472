// Runs a parsed script one line at a time, from the user-interface thread's idle points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/script_commands.h"

namespace platform::automation {

class Driver;

class ScriptRunner {
  public:
    explicit ScriptRunner(std::vector<ScriptLine> lines);

    // Runs the next line. May be called again while a line is still running (a tap that
    // opened a message box reaches the box's idle point), which runs the line after it.
    void RunNext(Driver& driver);
    // The last line ran, `exit` ran, or a line failed.
    bool Finished() const { return finished_; }
    // "script line N (command): reason" for the line that failed.
    const std::optional<std::string>& Failure() const { return failure_; }
    // "script line N (command)" for the line that runs next; empty when finished.
    std::string NextLine() const;

  private:
    static std::string Describe(const ScriptLine& line);

    std::vector<ScriptLine> lines_;
    std::size_t next_ = 0;
    bool finished_ = false;
    std::optional<std::string> failure_;
};

}  // namespace platform::automation
