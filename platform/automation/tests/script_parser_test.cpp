/*
 * Tests ParseScript, which turns script text into ScriptLine values and throws AutomationError
 * naming the line on the first fault. Each ScriptLine carries its source line number, its trimmed
 * text, an action and an endsScript flag. Good scripts are checked for which line numbers survive
 * and whether the last kept line ends the script; bad ones for the start of the message. Commands
 * added with RegisterScriptCommand are matched by their whole name, and LoadScript refuses a path
 * that is missing or a folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/automation_error.h"
#include "platform/script_commands.h"

namespace platform::automation {
namespace {

struct GoodScript {
    const char* text;
    std::vector<int> lineNumbers;  // of the commands kept
    // The expected endsScript of the last kept line; it is not checked when no line is kept.
    bool lastEndsScript;
};

class ScriptParserGood : public ::testing::TestWithParam<GoodScript> {};

TEST_P(ScriptParserGood, KeepsEachCommandWithItsLineNumber) {
    const auto lines = ParseScript(GetParam().text);
    std::vector<int> numbers;
    for (const auto& line : lines) {
        numbers.push_back(line.number);
        EXPECT_TRUE(line.action) << line.text;
    }
    EXPECT_EQ(numbers, GetParam().lineNumbers);
    if (!lines.empty()) {
        EXPECT_EQ(lines.back().endsScript, GetParam().lastEndsScript);
    }
}

// A comment starts only at a line's first non-blank character, so "type # not a comment" keeps its
// text. Only the case ending in exit expects endsScript on its last line.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserGood,
    ::testing::Values(
        GoodScript{"", {}, false}, GoodScript{"# only a comment\n\n   \n", {}, false},
        GoodScript{"tap 10 20\nhold 0 0\ndbltap 239 319\n", {1, 2, 3}, false},
        GoodScript{"  # indented comment\n\tkey up\nkey down\nkey left\nkey right\n"
                   "key enter\nkey back\nkey soft1\nkey soft2",
                   {2, 3, 4, 5, 6, 7, 8, 9},
                   false},
        GoodScript{"type hello world\r\nwait 0\nwait 60000\nidle\n", {1, 2, 3, 4}, false},
        GoodScript{"answer ok\nanswer yes\nanswer no\nanswer cancel\n", {1, 2, 3, 4}, false},
        GoodScript{"screenshot out dir/a b.png\ndump x.json\n", {1, 2}, false},
        GoodScript{"expect-text NUV\nexpect-no-text Error #2\nexit\n", {1, 2, 3}, true},
        GoodScript{"wait-text Anna Berg 10\nwait-text x 600\n", {1, 2}, false},
        GoodScript{"type # not a comment\n", {1}, false},
        GoodScript{"tap-text Save message history\n", {1}, false}));

// Blanks around the command are trimmed; blanks inside the arguments are kept.
TEST(ScriptParser, KeepsTheWrittenCommandWithoutSurroundingBlanks) {
    const auto lines = ParseScript("   type  two  spaces  \n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "type  two  spaces");
}

struct BadScript {
    const char* text;
    const char* error;  // the start of the message
};

class ScriptParserBad : public ::testing::TestWithParam<BadScript> {};

// rfind with position 0 tests only whether the message starts with the expected text, so any
// detail after it may vary. Each expected start has the form "line N: ".
TEST_P(ScriptParserBad, NamesTheLineAndTheFault) {
    try {
        ParseScript(GetParam().text);
        FAIL() << "parsed: " << GetParam().text;
    } catch (const AutomationError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(GetParam().error, 0), 0u)
            << "got: " << error.what();
    }
}

// Command names are case sensitive, and a wait of 99999999999 is reported as not a number.
// wait-text accepts SECONDS only from 1 to 600; 0 and 601 both get the usage message.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserBad,
    ::testing::Values(BadScript{"idle\nfly 1 2\n", "line 2: unknown command 'fly'"},
                      BadScript{"tap 1\n", "line 1: tap: expects X Y"},
                      BadScript{"\n\ntap 1 2 3\n", "line 3: tap: expects X Y"},
                      BadScript{"hold x 2\n", "line 1: hold: X is not a number: 'x'"},
                      BadScript{"dbltap 1 2y\n", "line 1: dbltap: Y is not a number: '2y'"},
                      BadScript{"key\n", "line 1: key: expects a key name"},
                      BadScript{"key space\n", "line 1: key: unknown key 'space'"},
                      BadScript{"type\n", "line 1: type: expects TEXT"},
                      BadScript{"wait\n", "line 1: wait: expects MS"},
                      BadScript{"wait -5\n", "line 1: wait: MS must not be negative"},
                      BadScript{"wait 99999999999\n", "line 1: wait: MS is not a number"},
                      BadScript{"idle now\n", "line 1: idle: takes no arguments"},
                      BadScript{"answer maybe\n", "line 1: answer: unknown answer 'maybe'"},
                      BadScript{"screenshot\n", "line 1: screenshot: expects FILE"},
                      BadScript{"dump   \n", "line 1: dump: expects FILE"},
                      BadScript{"expect-text\n", "line 1: expect-text: expects TEXT"},
                      BadScript{"wait-text Anna x\n", "line 1: wait-text: SECONDS is not a number"},
                      BadScript{"wait-text Anna\n", "line 1: wait-text: expects TEXT SECONDS"},
                      BadScript{"wait-text 10\n", "line 1: wait-text: expects TEXT SECONDS"},
                      BadScript{"wait-text Anna 0\n", "line 1: wait-text: expects TEXT SECONDS"},
                      BadScript{"wait-text Anna 601\n", "line 1: wait-text: expects TEXT SECONDS"},
                      BadScript{"exit now\n", "line 1: exit: takes no arguments"},
                      BadScript{"tap-text\n", "line 1: tap-text: expects TEXT"},
                      BadScript{"Tap 1 2\n", "line 1: unknown command 'Tap'"}));

// The handler runs during parsing and receives the text after the name. "net logout" does not
// match "net login" as a whole word, so it falls to "net", whose thrown message gets its line
// number and command name prefixed.
TEST(ScriptParser, RegisteredCommandsAreFoundByTheirWholeName) {
    std::vector<std::string> seen;
    RegisterScriptCommand("net login", [&seen](std::string_view arguments) -> ScriptAction {
        seen.emplace_back(arguments);
        return [](Driver&) {};
    });
    RegisterScriptCommand("net", [](std::string_view) -> ScriptAction {
        throw AutomationError("expects a subcommand");
    });

    const auto lines = ParseScript("net login alice secret\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"alice secret"});

    try {
        ParseScript("idle\nnet logout\n");
        FAIL() << "the shorter name must still check its arguments";
    } catch (const AutomationError& error) {
        EXPECT_STREQ(error.what(), "line 2: net: expects a subcommand");
    }
}

// Both a path that does not exist and a directory must make LoadScript throw.
TEST(ScriptParser, MissingFileOrAFolderIsAnError) {
    EXPECT_THROW(LoadScript("/nonexistent/script.nuvs"), AutomationError);
    EXPECT_THROW(LoadScript(::testing::TempDir()), AutomationError);
}

}  // namespace
}  // namespace platform::automation
