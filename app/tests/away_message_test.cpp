// The user's own away message as a user meets it on the demo network: written once, left
// while away, offered again when going away if the user wants to be asked, and sent as the
// automatic answer, which each side's conversation marks.
#include <string>

#include "program_runner.h"

namespace nuv::testing {
namespace {

constexpr char kLogin[] = "net login\nwait 500\n";
// The ICQ submenu is the main menu's first item.
constexpr char kIcqMenu[] = "key soft1\nkey down\nkey right\n";

std::string ChooseStatus(const std::string& status) {
    return std::string(kIcqMenu) + "menu Status\nmenu " + status + "\n";
}

class AwayMessageTest : public ProgramRunner {
  protected:
    // A device as new, so that each screen size starts from the same settings.
    void FreshDevice() {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }

    std::string Run(const std::string& script, Options options = {}) {
        const int status = RunScript(script, std::move(options));
        return status == 0 ? "" : "the script failed with " + std::to_string(status);
    }
};

TEST_F(AwayMessageTest, TheAwayMessageIsLeftWhileAwayAndOfferedWhenTheUserWantsToBeAsked) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        FreshDevice();
        const std::string suffix = "-" + std::to_string(scale);
        const std::string written = File("written" + suffix + ".png").string();
        const std::string offered = File("offered" + suffix + ".png").string();
        EXPECT_EQ(Run(std::string(kLogin) + kIcqMenu +
                          "menu My away message...\n"
                          "wait-text Your away message: 10\n"
                          "type Back at five\n"
                          "tap-text Ask for it when I go away\n"
                          "screenshot " +
                          written +
                          "\n"
                          "button OK\n"
                          // Still online: nothing is left yet.
                          "net expect-away-text\n" +
                          ChooseStatus("Away") +
                          "wait-text Your away message: 10\n"
                          "expect-text Back at five\n"
                          "screenshot " +
                          offered +
                          "\n"
                          // One key confirms the text offered.
                          "key enter\n"
                          "net expect-away-text Back at five\n" +
                          ChooseStatus("Occupied") +
                          "wait-text Your away message: 10\n"
                          "type In a meeting\n"
                          "button OK\n"
                          "net expect-away-text In a meeting\n" +
                          ChooseStatus("N/A") +
                          "wait-text Your away message: 10\n"
                          "button Cancel\n"
                          // Cancelled: the status and its message stay.
                          "net expect-away-text In a meeting\n" +
                          ChooseStatus("Online") + "net expect-away-text\n",
                      ScreenOptions(scale)),
                  "");
    }
}

TEST_F(AwayMessageTest, WithoutAskingTheKeptMessageIsLeftAsTheStatusIsChosen) {
    EXPECT_EQ(Run(std::string(kLogin) + kIcqMenu +
                  "menu My away message...\n"
                  "wait-text Your away message: 10\n"
                  "type Gone fishing\n"
                  "button OK\n" +
                  ChooseStatus("Do not disturb") +
                  "expect-no-text Your away message:\n"
                  "net expect-away-text Gone fishing\n"),
              "");
}

// Each side marks the automatic answer: the one a contact's client sent, and the one the
// program sent for the user while away, once per contact.
TEST_F(AwayMessageTest, AutomaticAnswersAreMarkedOnEachSide) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        FreshDevice();
        const std::string suffix = "-" + std::to_string(scale);
        const std::string received = File("received" + suffix + ".png").string();
        const std::string sent = File("sent" + suffix + ".png").string();
        EXPECT_EQ(Run(std::string(kLogin) + kIcqMenu +
                          "menu My away message...\n"
                          "wait-text Your away message: 10\n"
                          "type Back at five\n"
                          "button OK\n" +
                          ChooseStatus("Away") +
                          "net message 420117 are you there?\n"
                          "net expect-sent 420117 Back at five\n"
                          "net message 420117 hello?\n"
                          // The unread button.
                          "tap " +
                          std::to_string(35 * scale) + " " + std::to_string(38 * scale) +
                          "\n"
                          "wait-text hello? 10\n"
                          "expect-text Me (automatic answer) :\n"
                          "screenshot " +
                          sent +
                          "\n"
                          "key soft2\nmenu Back\n"
                          "net away 281045 Sailing\n"
                          "tap-text Anna Berg\n"
                          "key enter\n"
                          "wait-text Send 10\n"
                          "type Hello Anna\n"
                          "key soft1\n"
                          "wait-text Sailing 10\n"
                          "expect-text Anna Berg (automatic answer) :\n"
                          "screenshot " +
                          received +
                          "\n"
                          // An automatic answer is never answered.
                          "net expect-sent 281045 Hello Anna\n"
                          "expect-no-text Me (automatic answer)\n",
                      ScreenOptions(scale)),
                  "");
    }
}

}  // namespace
}  // namespace nuv::testing
