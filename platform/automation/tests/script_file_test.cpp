// A script file is checked whole before it runs, then read line by line as the lines are
// reached: the lines, their numbers and the faults named are those of the text parsed at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/script_runner.h"
#include "platform/automation_error.h"
#include "platform/driver.h"
#include "platform/script_commands.h"

namespace platform::automation {
namespace {

// The comparable part of a ScriptLine: its number, its text and whether it ends the script,
// leaving out the action.
struct Line {
    int number;
    std::string text;
    bool endsScript;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> Described(std::vector<ScriptLine> lines) {
    std::vector<Line> described;
    for (const ScriptLine& line : lines) {
        described.push_back({line.number, line.text, line.endsScript});
    }
    return described;
}

// Drains the source through Next, in the order the lines come, until Next yields an empty
// optional.
std::vector<Line> ReadAll(ScriptSource& source) {
    std::vector<ScriptLine> lines;
    while (auto line = source.Next()) {
        lines.push_back(std::move(*line));
    }
    return Described(std::move(lines));
}

// `count` lines of `line`, each ended by a newline.
std::string Repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += line + "\n";
    }
    return text;
}

// Each test writes into its own folder under the test temporary directory. The folder is named by
// the process id, so test processes running side by side do not share files, and TearDown removes
// it with everything in it.
class ScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("nuv_script_file_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& text) {
        const auto file = folder_ / "script.nuvs";
        // Binary mode keeps "\r\n" endings as written. Every call overwrites the same file, so a
        // loop can reuse it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path folder_;
};

TEST_F(ScriptFileTest, ReadsTheLinesThatTheTextParsedAtOnceHas) {
    // Covers an empty file, comments only, a last line without a newline, CRLF endings with blank
    // and indented lines, text after exit, multi-byte UTF-8, and a script of 20001 lines.
    const std::string scripts[] = {
        "",
        "\n\n# nothing but a comment",
        "idle\nkey up",  // the last line without a newline
        "idle\r\n  # comment\r\n\ttype a  b \r\n\r\nexit\r\nidle\n",
        "type \xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80\n\n\n",
        Repeated("wait-text Contact 000123 60", 20000) + "key soft1",
    };
    for (const std::string& text : scripts) {
        SCOPED_TRACE(text.substr(0, 60));
        const auto source = LoadScript(Write(text));
        // The lines read from the file must equal those ParseScript gives for the same text, line
        // numbers included.
        EXPECT_EQ(ReadAll(*source), Described(ParseScript(text)));
    }
}

// A fault anywhere, even on the last line, must make LoadScript throw the same message as
// ParseScript, so the whole file is checked at load time.
TEST_F(ScriptFileTest, ABadLineIsNamedBeforeAnyLineRuns) {
    const std::string scripts[] = {
        "fly\n",
        "idle\n\n# a comment\ntap 1\n",
        "idle\nkey space",  // the last line without a newline
        Repeated("idle", 12345) + "wait -1\nidle\n",
    };
    for (const std::string& text : scripts) {
        SCOPED_TRACE(text.substr(0, 60));
        std::string parsed;
        try {
            ParseScript(text);
        } catch (const AutomationError& error) {
            parsed = error.what();
        }
        // Catches a sample that parses without error, which would make the comparison below
        // meaningless.
        ASSERT_FALSE(parsed.empty());
        try {
            LoadScript(Write(text));
            FAIL() << "loaded";
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.what(), parsed);
        }
    }
}

// A pipe can be read only once: its script is kept as it came.
TEST_F(ScriptFileTest, AScriptFromAPipeReadsAsFromAFile) {
    const std::string text = Repeated("key down", 3000) + "exit\nkey up";
    const auto pipe = folder_ / "script.pipe";
    // Opening a FIFO blocks until both a reader and a writer have it open. The text is therefore
    // written from another thread while LoadScript opens and reads it here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << text; });
    const auto source = LoadScript(pipe);
    writer.join();
    // Read after the writer has finished and closed its end, so the lines must come from what
    // LoadScript kept.
    EXPECT_EQ(ReadAll(*source), Described(ParseScript(text)));
}

TEST_F(ScriptFileTest, ALongScriptRunsEveryLineInOrder) {
    std::vector<std::string> seen;
    // Registers a command whose action records its argument text, so the order in which actions
    // run can be checked.
    RegisterScriptCommand("note", [&seen](std::string_view arguments) -> ScriptAction {
        return [&seen, text = std::string(arguments)](Driver&) { seen.push_back(text); };
    });
    constexpr int kLines = 10000;
    std::string text;
    std::vector<std::string> expected;
    for (int i = 1; i <= kLines; ++i) {
        expected.push_back(std::to_string(i));
        text += "note " + expected.back() + (i < kLines ? "\n" : "");
    }
    ScriptRunner runner(LoadScript(Write(text)));
    Driver driver;
    // Before anything runs, NextLine names the coming line as "script line N (text)"; once the
    // script is finished it is empty.
    EXPECT_EQ(runner.NextLine(), "script line 1 (note 1)");
    while (!runner.Finished()) {
        runner.RunNext(driver);
    }
    EXPECT_FALSE(runner.Failure());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(runner.NextLine(), "");
}

}  // namespace
}  // namespace platform::automation
