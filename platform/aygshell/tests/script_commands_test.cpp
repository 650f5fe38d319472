// The script commands that name menu items and buttons by their text.
#include "aygshell/script_commands.h"
#include "automation/script_runner.h"
#include "platform/automation_error.h"
#include "platform/script_commands.h"
#include "shell_test_fixture.h"

namespace platform::aygshell {
namespace {

class ScriptCommandsTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterScriptCommands();
    }
    // Runs the script from the idle points, as script mode does.
    std::optional<std::string> RunScript(std::string_view text) {
        automation::ScriptRunner runner(automation::ParseScript(text));
        while (!runner.Finished()) {
            runner.RunNext(driver_);
        }
        return runner.Failure();
    }
};

TEST_F(ScriptCommandsTest, ButtonOpensTheSoftKeyPopupAndMenuPicksTheItem) {
    CreateBar(fixture::kOneKeyBar);
    // The popup is open inside the tap; the next line runs at its idle point.
    std::optional<std::string> failure;
    steps_.Then([&] { failure = RunScript("menu Settings\n"); });
    EXPECT_EQ(RunScript("button Menu\n"), std::nullopt);
    driver_.Idle();
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "Settings", Command(fixture::kSettings));
}

TEST_F(ScriptCommandsTest, UnknownTextsFailTheScript) {
    CreateBar(fixture::kOneKeyBar);
    EXPECT_NE(RunScript("button Nothing\n"), std::nullopt);
    EXPECT_NE(RunScript("menu Settings\n"), std::nullopt);  // no popup is open
    EXPECT_THROW(automation::ParseScript("menu\n"), automation::AutomationError);
    EXPECT_THROW(automation::ParseScript("hold 5\n"), automation::AutomationError);
}

}  // namespace
}  // namespace platform::aygshell
