// Blocking and the visible and invisible lists as a user meets them: the contact's row menu
// puts it on a list and says so, nothing a blocked contact sends shows, and the lists stay.
#include <string>

#include "program_runner.h"

namespace nuv::testing {
namespace {

// Adds nothing to ProgramRunner: the tests drive the program through its RunScript scripts and use
// its root_, File and ScreenOptions.
class PrivacyListsTest : public ProgramRunner {};

// The row menu of `contact`, and its item `command` picked.
std::string RowCommand(const std::string& contact, const std::string& command) {
    // tap-text puts the focus on the contact's row by its shown text, key soft2 opens that row's
    // menu, and menu picks the item by name. The caller adds the check that follows, such as the
    // matching net expect-privacy step.
    return "tap-text " + contact + "\nkey soft2\nmenu " + command + "\n";
}

// The conversation of `contact`, opened from its row once it shows `text`.
std::string OpenConversation(const std::string& contact, const std::string& text) {
    // Enter opens the conversation of the focused row. wait-text holds the script until the
    // message text is on screen, so later steps see the conversation with that message in it.
    return "tap-text " + contact + "\nkey enter\nwait-text " + text + " 10\n";
}

// Leaves the conversation through the right soft key's Back item. It then waits for Ben Carter's
// row to show again, so the next tap-text or RowCommand finds a row on the contact list.
constexpr char kCloseConversation[] = "key soft2\nmenu Back\nwait-text Ben Carter 10\n";

TEST_F(PrivacyListsTest, ABlockedContactsMessagesAndRequestsNeverShowAndTheListsStay) {
    // Runs the same steps at screen scale 1 and 2 through ScreenOptions. tap-text finds rows by
    // their text, so no coordinate has to change between the two scales.
    for (const int scale : {1, 2}) {
        // The scale is part of the file name, so the second pass does not overwrite the first
        // pass's screenshot.
        const std::string shot = File("row-menu-" + std::to_string(scale) + ".png").string();
        // After the block, Ben Carter's message and request are sent before Dana's message, which
        // is waited for in her conversation. Requests (0) and the later conversation then show
        // that nothing of his was kept.
        EXPECT_EQ(
            RunScript("net login\n"
                      "wait-text Ben Carter 10\n" +
                          RowCommand("Ben Carter", "Block") +
                          "net expect-privacy 281046 ignored\n"
                          "tap-text Ben Carter\n"
                          "key soft2\n"
                          "wait-text Unblock 10\n"
                          "expect-no-text Block\n"
                          "expect-text Add to visible list\n"
                          "screenshot " +
                          shot +
                          "\n"
                          "key back\n"
                          "expect-no-text Unblock\n"
                          // The demo network passes them on, as a server may.
                          "net message 281046 Blocked hello\n"
                          "net ask 281046 Blocked request\n"
                          "net message 420117 Plain hello\n" +
                          OpenConversation("Dana (office)", "Plain hello") + kCloseConversation +
                          "key soft1\n"
                          "key down\n"
                          "key right\n"
                          "menu Requests...\n"
                          "wait-text Requests (0) 10\n"
                          "expect-no-text Blocked request\n"
                          "key back\n"
                          "wait-text Ben Carter 10\n" +
                          RowCommand("Ben Carter", "Unblock") +
                          "net expect-privacy 281046 none\n"
                          "net message 281046 Second hello\n" +
                          OpenConversation("Ben Carter", "Second hello") +
                          "expect-no-text Blocked hello\n" + kCloseConversation +
                          RowCommand("Dana (office)", "Add to invisible list") +
                          "net expect-privacy 420117 invisible\n" +
                          RowCommand("Dana (office)", "Add to visible list") +
                          "net expect-privacy 420117 visible\n",
                      ScreenOptions(scale)),
            0)
            << "scale " << scale;
        // The next start shows the lists as they were left.
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Ben Carter 10\n"
                            "tap-text Dana (office)\n"
                            "key soft2\n"
                            "wait-text Remove from visible list 10\n"
                            "expect-text Add to invisible list\n"
                            "expect-text Block\n"),
                  0)
            << "scale " << scale;
        // Empties the program folder after both runs of this scale. Without this, the lists stored
        // in the scale 1 pass would already be in place for the scale 2 pass.
        fs::remove_all(root_);
        // Recreates the folder empty instead of leaving it removed, so the next RunScript finds
        // its root.
        fs::create_directories(root_);
    }
}

// The list of every privacy list, from the ICQ submenu: it blocks a number that is no
// contact (whose requests are dropped from then on) and takes UINs off their lists.
TEST_F(PrivacyListsTest, TheListOfPrivacyListsBlocksANumberAndTakesEntriesOff) {
    // Both scales go through the same steps, each pass starting from the folder that the previous
    // pass emptied.
    for (const int scale : {1, 2}) {
        // The newline ends each screenshot step right after the joined file name, which also keeps
        // the two scales' images apart.
        const std::string suffix = "-" + std::to_string(scale) + ".png\n";
        // The two-digit entry is refused with the digit-count message before 7770009 is accepted.
        // The request sent from 7770009 after it is blocked must then be missing from Requests
        // (0).
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Ben Carter 10\n" +
                                RowCommand("Ben Carter", "Add to invisible list") +
                                "net expect-privacy 281046 invisible\n"
                                "key soft1\n"
                                "key down\n"
                                "key right\n"
                                "menu Privacy lists...\n"
                                "wait-text Block a number... 10\n"
                                "expect-text Ben Carter: invisible\n"
                                "tap-text Block a number...\n"
                                "wait-text ICQ number (UIN): 10\n"
                                "screenshot " +
                                File("block-number").string() + suffix +
                                "type 12\n"
                                "button OK\n"
                                "wait-text The ICQ number (UIN) has 5 to 10 digits. 10\n"
                                "answer ok\n"
                                "type 7770009\n"
                                "button OK\n"
                                "wait-text 7770009: blocked 10\n"
                                "net expect-privacy 7770009 ignored\n"
                                "screenshot " +
                                File("privacy-lists").string() + suffix +
                                "net ask 7770009 Buy cheap watches\n"
                                "tap-text Ben Carter: invisible\n"
                                "wait-text Remove from invisible list 10\n"
                                "tap-text Remove from invisible list\n"
                                "net expect-privacy 281046 none\n"
                                "wait-text Block a number... 10\n"
                                "expect-no-text Ben Carter: invisible\n"
                                "expect-text 7770009: blocked\n"
                                "key back\n"
                                "wait-text Ben Carter 10\n"
                                "key soft1\n"
                                "key down\n"
                                "key right\n"
                                "menu Requests...\n"
                                "wait-text Requests (0) 10\n"
                                "expect-no-text Buy cheap watches\n"
                                "key back\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // Clears the stored privacy lists and settings, so the scale 2 pass starts from a new
        // program folder.
        fs::remove_all(root_);
        // The folder is made again so the next pass can install into it.
        fs::create_directories(root_);
    }
}

}  // namespace
}  // namespace nuv::testing
