/*
 * Turns script text into runnable lines. Each line is trimmed, blank and '#' lines are skipped,
 * and the command is found as the longest registered name made of the line's first words. The
 * command's handler checks the arguments at once and returns a ScriptAction closure that acts on a
 * Driver later, so a bad line fails while the script is read, and the message names the line and
 * the command. Commands live in one mutex-guarded map of built-ins, which RegisterScriptCommand
 * can extend. LoadScript reads a whole file once to find errors, then rewinds it and hands out its
 * lines one at a time.
 */
#include "platform/script_commands.h"

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "automation/input_names.h"
#include "platform/automation_error.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/utf.h"

namespace platform::automation {

namespace {

// Only exit sets endsScript here; the runner reads no line after a line that has it.
struct CommandEntry {
    ScriptCommandHandler handler;
    bool endsScript = false;
};

// Carriage return counts as a blank, so lines of a file with CRLF endings trim cleanly.
constexpr std::string_view kBlanks = " \t\r";
// A script waits at most this long for a text; a longer wait is a mistake in the script.
constexpr int kMaxWaitSeconds = 600;

// An all-blank text gives an empty view; otherwise the span from the first to the last non-blank,
// so "  tap 1 2\r" gives "tap 1 2".
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

void ExpectNoArguments(std::string_view arguments) {
    if (!arguments.empty()) {
        throw AutomationError("takes no arguments");
    }
}

std::string_view ExpectText(std::string_view arguments, std::string_view what) {
    if (arguments.empty()) {
        throw AutomationError("expects " + std::string(what));
    }
    return arguments;
}

// "X Y" in screen pixels.
std::pair<int, int> ExpectPoint(std::string_view arguments) {
    // The arguments must be exactly two words, each a whole integer: "10 20" passes, while "10" or
    // "10 20 30" throws.
    const auto words = SplitWords(arguments);
    if (words.size() != 2) {
        throw AutomationError("expects X Y");
    }
    return {ParseInteger(words[0], "X"), ParseInteger(words[1], "Y")};
}

using PointAction = void (Driver::*)(int, int);

// Works in two stages. The outer lambda runs when the line is read and turns the words into a
// point; the action it returns calls the given Driver member with that point when the line runs.
// tap, hold and dbltap all share it.
ScriptCommandHandler PointCommand(PointAction action) {
    return [action](std::string_view arguments) -> ScriptAction {
        // clang 14 (the fuzz build) cannot capture structured bindings.
        const std::pair<int, int> point = ExpectPoint(arguments);
        return [action, point](Driver& driver) { (driver.*action)(point.first, point.second); };
    };
}

using TextAction = std::function<void(Driver&, const std::string&)>;

ScriptCommandHandler TextCommand(std::string_view what, TextAction action) {
    // The text is copied into the action because arguments points into the buffer of the line
    // being read, and that buffer is gone before the action runs.
    return [what = std::string(what), action](std::string_view arguments) -> ScriptAction {
        std::string text(ExpectText(arguments, what));
        return [action, text](Driver& driver) { action(driver, text); };
    };
}

ScriptAction Key(std::string_view arguments) {
    const std::string name(ExpectText(arguments, "a key name"));
    // The name is checked when the script is read, so a misspelt key fails before anything runs.
    // The action still passes the name, not a code, to the driver.
    if (!VirtualKeyByName(name)) {
        throw AutomationError("unknown key '" + name +
                              "' (up, down, left, right, enter, back, soft1, soft2)");
    }
    return [name](Driver& driver) { driver.Key(name); };
}

ScriptAction Wait(std::string_view arguments) {
    const auto words = SplitWords(arguments);
    if (words.size() != 1) {
        throw AutomationError("expects MS");
    }
    const int ms = ParseInteger(words[0], "MS");
    // from_chars accepts a leading minus, so a negative count gets past ParseInteger and is
    // stopped here.
    if (ms < 0) {
        throw AutomationError("MS must not be negative");
    }
    return [ms](Driver& driver) {
        // On the virtual clock, Wait moves time itself. On the real clock the wait goes to the
        // runner as a condition that never holds and has no failure text, so it runs its full time
        // and then ends without failing.
        if (Clock::Get().IsVirtual()) {
            driver.Wait(static_cast<std::uint32_t>(ms));
        } else {
            // The program runs on while the runner waits, real time as the server's.
            driver.LeaveWait({[] { return false; }, static_cast<std::uint32_t>(ms), std::nullopt});
        }
    };
}

ScriptAction Idle(std::string_view arguments) {
    ExpectNoArguments(arguments);
    return [](Driver& driver) { driver.Idle(); };
}

ScriptAction Answer(std::string_view arguments) {
    const std::string answer(ExpectText(arguments, "ok, yes, no or cancel"));
    if (!AnswerIdByName(answer)) {
        throw AutomationError("unknown answer '" + answer + "' (ok, yes, no, cancel)");
    }
    return [answer](Driver& driver) { driver.Answer(answer); };
}

ScriptAction Exit(std::string_view arguments) {
    ExpectNoArguments(arguments);
    // Does nothing itself; the endsScript flag given in the command table is what stops the
    // script.
    return [](Driver&) {};
}

void ExpectTextShown(Driver& driver, const std::string& text, bool shown) {
    // One check serves both expect-text and expect-no-text: it fails when whether the text is
    // found differs from shown.
    if (driver.HasText(ToUtf16(text)) != shown) {
        throw AutomationError(shown ? "text not on screen: " + text : "text on screen: " + text);
    }
}

// Taps the middle of the first string on the screen that reads as `text`, so scripts can
// pick list entries, pages and check boxes by what they show.
void TapText(Driver& driver, const std::string& text) {
    const std::optional<RECT> found = driver.FindText(ToUtf16(text));
    if (!found) {
        throw AutomationError("no text on screen to tap: " + text);
    }
    // Takes the integer middle of the found rectangle; for example, left 10 and right 81 give x
    // 45.
    driver.Tap((found->left + found->right) / 2, (found->top + found->bottom) / 2);
}

// "TEXT SECONDS": the program runs until TEXT is on the screen.
ScriptAction WaitText(std::string_view arguments) {
    // Splitting at the last blank lets TEXT hold spaces: "Good bye 2" gives TEXT "Good bye" and
    // SECONDS 2. The arguments are already trimmed, so the last character is never a blank.
    const auto split = arguments.find_last_of(kBlanks);
    if (split == std::string_view::npos) {
        throw AutomationError("expects TEXT SECONDS");
    }
    const std::string text(Trim(arguments.substr(0, split)));
    const int seconds = ParseInteger(arguments.substr(split + 1), "SECONDS");
    if (text.empty() || seconds < 1 || seconds > kMaxWaitSeconds) {
        throw AutomationError("expects TEXT SECONDS, SECONDS from 1 to " +
                              std::to_string(kMaxWaitSeconds));
    }
    return [text, seconds](Driver& driver) {
        // The condition reads the screen each time the runner looks. The limit of at most 600000
        // ms fits in uint32, and the failure text names both the limit and the text.
        driver.LeaveWait({[&driver, wanted = ToUtf16(text)] { return driver.HasText(wanted); },
                          static_cast<std::uint32_t>(seconds) * 1000,
                          "text not on screen after " + std::to_string(seconds) + " s: " + text});
    };
}

// std::less<> lets find take a string_view without building a string.
std::map<std::string, CommandEntry, std::less<>> MakeBuiltInCommands() {
    std::map<std::string, CommandEntry, std::less<>> commands;
    commands["tap"] = {PointCommand(&Driver::Tap)};
    commands["hold"] = {PointCommand(&Driver::Hold)};
    commands["dbltap"] = {PointCommand(&Driver::DoubleTap)};
    commands["key"] = {Key};
    commands["type"] = {TextCommand(
        "TEXT", [](Driver& driver, const std::string& text) { driver.Type(ToUtf16(text)); })};
    commands["wait"] = {Wait};
    commands["idle"] = {Idle};
    commands["answer"] = {Answer};
    commands["screenshot"] = {TextCommand(
        "FILE", [](Driver& driver, const std::string& file) { driver.Screenshot(file); })};
    commands["dump"] = {
        TextCommand("FILE", [](Driver& driver, const std::string& file) { driver.DumpTo(file); })};
    commands["expect-text"] = {TextCommand("TEXT", [](Driver& driver, const std::string& text) {
        ExpectTextShown(driver, text, true);
    })};
    commands["wait-text"] = {WaitText};
    commands["expect-no-text"] = {TextCommand("TEXT", [](Driver& driver, const std::string& text) {
        ExpectTextShown(driver, text, false);
    })};
    commands["tap-text"] = {TextCommand("TEXT", TapText)};
    commands["exit"] = {Exit, true};
    return commands;
}

std::mutex commandsMutex;

// The map is built on the first call, and every caller holds commandsMutex.
std::map<std::string, CommandEntry, std::less<>>& Commands() {
    static std::map<std::string, CommandEntry, std::less<>> commands = MakeBuiltInCommands();
    return commands;
}

struct FoundCommand {
    CommandEntry entry;
    std::string_view name;
    std::string_view arguments;
};

// The longest registered name made of the line's first words. `line` is trimmed.
std::optional<FoundCommand> FindCommand(std::string_view line) {
    std::lock_guard lock(commandsMutex);
    std::optional<FoundCommand> found;
    std::size_t nameEnd = 0;
    while (nameEnd != std::string_view::npos) {
        nameEnd = line.find_first_of(kBlanks, line.find_first_not_of(kBlanks, nameEnd));
        const std::string_view name = line.substr(0, nameEnd);
        if (auto it = Commands().find(name); it != Commands().end()) {
            const std::string_view rest =
                nameEnd == std::string_view::npos ? std::string_view{} : line.substr(nameEnd);
            found = FoundCommand{it->second, name, Trim(rest)};
        }
    }
    return found;
}

std::string FirstWord(std::string_view line) {
    return std::string(line.substr(0, line.find_first_of(kBlanks)));
}

// The next command of `in` after line `number`, which it moves on; nullopt at the end.
std::optional<ScriptLine> ReadScriptLine(std::istream& in, int& number) {
    // number counts every line read, blank and comment lines included, so messages cite the line
    // as it appears in the file.
    std::string text;
    while (std::getline(in, text)) {
        ++number;
        const std::string_view line = Trim(text);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto command = FindCommand(line);
        if (!command) {
            throw AutomationError("line " + std::to_string(number) + ": unknown command '" +
                                  FirstWord(line) + "'");
        }
        // Handler errors are rethrown with the line number and the command name in front.
        try {
            return ScriptLine{number, std::string(line), command->entry.handler(command->arguments),
                              command->entry.endsScript};
        } catch (const AutomationError& error) {
            throw AutomationError("line " + std::to_string(number) + ": " +
                                  std::string(command->name) + ": " + error.what());
        }
    }
    return std::nullopt;
}

// Reads lines lazily from its own stream. number_ carries over between calls, so line numbers stay
// those of the file.
class StreamedScript : public ScriptSource {
  public:
    explicit StreamedScript(std::unique_ptr<std::istream> in) : in_(std::move(in)) {}
    std::optional<ScriptLine> Next() override { return ReadScriptLine(*in_, number_); }

  private:
    std::unique_ptr<std::istream> in_;
    int number_ = 0;
};

}  // namespace

// A name that is already present, built-in or not, is replaced, and its endsScript flag becomes
// false.
void RegisterScriptCommand(std::string name, ScriptCommandHandler handler) {
    std::lock_guard lock(commandsMutex);
    Commands()[std::move(name)] = {std::move(handler)};
}

// "  10   20 " gives ["10", "20"]. At the last word, end is npos and substr takes the rest; the
// next search from npos then ends the loop.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t pos = text.find_first_not_of(kBlanks);
    while (pos != std::string_view::npos) {
        const auto end = text.find_first_of(kBlanks, pos);
        words.emplace_back(text.substr(pos, end - pos));
        pos = text.find_first_not_of(kBlanks, end);
    }
    return words;
}

int ParseInteger(std::string_view word, std::string_view what) {
    int value = 0;
    // The whole word must parse: "12x", " 12", "+12" and values outside int range all throw.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw AutomationError(std::string(what) + " is not a number: '" + std::string(word) + "'");
    }
    return value;
}

// Parses every line at once; the first bad line throws, and no lines are returned.
std::vector<ScriptLine> ParseScript(std::string_view text) {
    std::istringstream in{std::string(text)};
    int number = 0;
    std::vector<ScriptLine> lines;
    while (auto line = ReadScriptLine(in, number)) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

std::unique_ptr<ScriptSource> LoadScript(const std::filesystem::path& file) {
    // A folder opens like an empty file here and would run nothing, successfully. (A pipe
    // is fine: a script may come from another program.)
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw AutomationError("is a folder, not a script");
    }
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*in) {
        throw AutomationError("cannot read script " + file.string());
    }
    std::unique_ptr<std::istream> script = std::move(in);
    // A pipe or other non-regular file cannot be read twice, so its content is copied into memory
    // and both passes read from there.
    if (!std::filesystem::is_regular_file(file, error)) {
        auto content = std::make_unique<std::stringstream>();
        *content << script->rdbuf();
        script = std::move(content);
    }
    int number = 0;
    // This first pass exists only to throw on the first bad line before anything runs.
    while (ReadScriptLine(*script, number)) {
    }
    // The first pass ended at end of file, which sets eofbit and failbit. They must be cleared, or
    // seekg and later reads fail.
    script->clear();
    script->seekg(0);
    return std::make_unique<StreamedScript>(std::move(script));
}

}  // namespace platform::automation
