// Script mode: one driver command a line, '#' starts a comment. Commands are looked up in a
// table that other modules extend with RegisterScriptCommand, so new commands (for example
// the simulated network's) need no change here.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::automation {

class Driver;

// What one parsed line does when it runs; throws AutomationError when it fails.
using ScriptAction = std::function<void(Driver&)>;

// Turns a command's arguments (the rest of the line, trimmed) into its action; throws
// AutomationError when the arguments are bad, so a script is checked before it runs.
using ScriptCommandHandler = std::function<ScriptAction(std::string_view arguments)>;

// Adds or replaces a command. A name may have several words ("net login"): the longest
// registered name matching the start of a line wins.
void RegisterScriptCommand(std::string name, ScriptCommandHandler handler);

struct ScriptLine {
    int number = 0;    // 1-based line in the file
    std::string text;  // the command as written, without comment
    ScriptAction action;
    bool endsScript = false;  // `exit`
};

// A script's lines in order, each parsed when it is reached, so that a long script is not
// held in memory as parsed lines.
class ScriptSource {
  public:
    virtual ~ScriptSource() = default;
    // The next command line; nullopt after the last. Throws AutomationError "line N: ..."
    // for a bad line.
    virtual std::optional<ScriptLine> Next() = 0;
};

// Throws AutomationError "line N: ..." for the first bad line.
std::vector<ScriptLine> ParseScript(std::string_view text);
// Checks every line of `file` before any runs, as ParseScript does, then reads it again line
// by line as the lines are reached. A regular file is read where it is; anything else (a
// pipe) is read into memory first, since it can be read only once.
std::unique_ptr<ScriptSource> LoadScript(const std::filesystem::path& file);

// Helpers for command handlers.
std::vector<std::string> SplitWords(std::string_view text);
int ParseInteger(std::string_view word, std::string_view what);

}  // namespace platform::automation
