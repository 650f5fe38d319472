// Contacts on the network as a user meets them: adding one by its number, which waits for
// the contact's authorisation until the contact answers, and requests from others, which
// wait for the user instead of opening a window over the work.
#include <fstream>
#include <string>

#include "program_runner.h"

namespace nuv::testing {
namespace {

// The tests use ProgramRunner's device root, its script runner and its file helpers unchanged.
class ContactsTest : public ProgramRunner {};

// The ICQ submenu's add-contact dialog, filled in and confirmed; the group field keeps the
// first group of the list.
std::string AddContact(const std::string& uin, const std::string& nickname) {
    // The number goes into the field that has the focus when the dialog opens, and the nickname
    // goes one field down. The script ends at OK without waiting, so each caller follows it with
    // the wait-text that its expected outcome shows.
    return "key soft1\n"
           "key down\n"
           "key right\n"
           "menu Add contact...\n"
           "wait-text Nickname: 10\n"
           "type " +
           uin +
           "\n"
           "key down\n"
           "type " +
           nickname +
           "\n"
           "button OK\n";
}

// First the dialog is opened and cancelled only to take its screenshot. Then two contacts are
// added, and each stays marked "(waiting)" until the network answers: granting drops the mark, and
// denying replaces it with "(denied)", which the contact's details repeat.
TEST_F(ContactsTest, AnAddedContactWaitsForItsAnswerAndShowsIt) {
    for (const int scale : {1, 2}) {
        const std::string shot = File("add-" + std::to_string(scale) + ".png").string();
        // RunScript gives 0 when every command succeeded. The scale is streamed into the failure
        // message so that the failing screen size is known.
        EXPECT_EQ(
            RunScript("net login\n"
                      "wait-text Anna Berg 10\n"
                      "key soft1\n"
                      "key down\n"
                      "key right\n"
                      "menu Add contact...\n"
                      "wait-text Request text: 10\n"
                      "expect-text Group:\n"
                      "screenshot " +
                          shot +
                          "\n"
                          "button Cancel\n"
                          "expect-no-text Request text:\n" +
                          AddContact("5551234", "Lena Ott") + "wait-text Lena Ott (waiting) 10\n" +
                          AddContact("5551235", "Max Rau") + "wait-text Max Rau (waiting) 10\n" +
                          "screenshot " +
                          File("waiting-" + std::to_string(scale) + ".png").string() +
                          "\n"
                          "net grant 5551234\n"
                          "wait-text Lena Ott 10\n"
                          "expect-no-text Lena Ott (waiting)\n"
                          "net deny 5551235 Sorry\n"
                          "wait-text Max Rau (denied) 10\n"
                          "tap-text Max Rau (denied)\n"
                          "key soft2\n"
                          "menu Details\n"
                          "wait-text Authorisation: denied 10\n"
                          "key back\n",
                      ScreenOptions(scale)),
            0)
            << "scale " << scale;
        // A new device for the next scale. Without it the second pass would find 5551234 listed
        // already and be refused, as the listed-number case below shows.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

// All three refusals happen in one session. A listed number, the user's own number and a
// four-digit one, below the 5 to 10 digits the message names, each get their own message.
TEST_F(ContactsTest, AddingIsRefusedForAListedNumberTheOwnNumberAndABadOne) {
    const struct {
        std::string uin;
        std::string why;
    } cases[] = {
        {"281045", "This ICQ number is already in your contact list."},
        {"100200300", "This is your own ICQ number."},
        {"1234", "The ICQ number (UIN) has 5 to 10 digits."},
    };
    std::string script = "net login\nwait-text Anna Berg 10\n";
    for (const auto& [uin, why] : cases) {
        // The dialog is still open after its message is answered, so Cancel closes it before the
        // next case opens the menu again.
        script += AddContact(uin, "Again") + "wait-text " + why + " 10\nanswer ok\nbutton Cancel\n";
    }
    // Every case uses the nickname "Again", so one absent row proves that none of the three was
    // added.
    EXPECT_EQ(RunScript(script + "expect-no-text Again (waiting)\nexpect-text Anna Berg\n"), 0);
}

// Three asks and one added-you notice make "Requests (4)". Granting 7770001 and denying 7770002
// one by one leave one ask and the notice, and "Deny all" answers only the ask, 7770003. The later
// "Requests (1)" shows that the notice went too.
TEST_F(ContactsTest, RequestsWaitInTheMenuAndAreAnsweredOneByOneOrAllAtOnce) {
    for (const int scale : {1, 2}) {
        // The suffix also ends the screenshot command's line, so File("requests") plus the suffix
        // makes a whole command.
        const std::string suffix = "-" + std::to_string(scale) + ".png\n";
        // 7770003 asks with no text, so its row has nothing after the number.
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Anna Berg 10\n"
                            "net ask 7770001 Hi, it's Carla from the choir, may I add you?\n"
                            "net ask 7770002 Buy cheap watches\n"
                            "net ask 7770003\n"
                            "net added-you 281045\n"
                            // nothing opens by itself
                            "expect-no-text Hi, it's Carla from the\n"
                            "expect-text Anna Berg\n"
                            "key soft1\n"
                            "key down\n"
                            "key right\n"
                            "menu Requests...\n"
                            "wait-text Requests (4) 10\n"
                            "wait-text 7770002: Buy cheap watches 10\n"
                            "expect-text Anna Berg added you to their list\n"
                            "screenshot " +
                                File("requests").string() + suffix +
                                // the first request, whose text the sub-list shows whole
                                "key down\n"
                                "key down\n"
                                "key enter\n"
                                "wait-text Hi, it's Carla from the 10\n"
                                "expect-text choir, may I add you?\n"
                                "screenshot " +
                                File("request").string() + suffix +
                                "expect-text Grant\n"
                                "tap-text Grant\n"
                                "net expect-answer 7770001 grant\n"
                                "wait-text 7770002: Buy cheap watches 10\n"
                                "expect-text Anna Berg added you to their list\n"
                                "tap-text 7770002: Buy cheap watches\n"
                                "wait-text Deny 10\n"
                                "tap-text Deny\n"
                                "net expect-answer 7770002 deny\n"
                                "wait-text Deny all 10\n"
                                "tap-text Deny all\n"
                                "net expect-answer 7770003 deny\n"
                                // the list stays, empty, and shows what arrives meanwhile
                                "wait-text Grant all 10\n"
                                "expect-no-text 7770003\n"
                                "net ask 7770004 One more\n"
                                "wait-text 7770004: One more 10\n"
                                "expect-text Requests (1)\n"
                                "key back\n"
                                "wait-text Anna Berg 10\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // A new device, so the next scale does not start with the requests already answered.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

// The first Remove is answered no and must leave the row. The "net settle" after yes lets the
// removal reach the network before the row is checked.
TEST_F(ContactsTest, AContactIsRenamedAndRemovedFromItsRowMenu) {
    for (const int scale : {1, 2}) {
        const std::string shot = File("rename-" + std::to_string(scale) + ".png").string();
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Ben Carter 10\n"
                            "tap-text Ben Carter\n"
                            "key soft2\n"
                            "menu Rename...\n"
                            "wait-text Rename contact 10\n"
                            "screenshot " +
                                shot +
                                "\n"
                                "type Benjamin\n"
                                "button OK\n"
                                "wait-text Benjamin 10\n"
                                "expect-no-text Ben Carter\n"
                                "tap-text Benjamin\n"
                                "key soft2\n"
                                "menu Remove\n"
                                "wait-text Remove Benjamin from your contact list? 10\n"
                                "answer no\n"
                                "expect-text Benjamin\n"
                                "key soft2\n"
                                "menu Remove\n"
                                "wait-text Remove Benjamin from your contact list? 10\n"
                                "answer yes\n"
                                "net settle\n"
                                "expect-no-text Benjamin\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // A new device, so that Ben Carter exists again for the next scale.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

// Two small groups, so that every group of the list is in sight.
constexpr char kTwoGroups[] =
    "group Friends\n"
    "contact 281045 online Anna Berg\n"
    "contact 281046 away Ben Carter\n"
    "group Work\n"
    "contact 420117 occupied Dana\n";

// The group row's menu, opened on the row of `group`.
std::string GroupCommand(const std::string& group, const std::string& command) {
    // The tap selects the group's row, and soft2 opens that row's menu.
    return "tap-text " + group + "\nkey soft2\nmenu " + command + "\n";
}

// The list of every group, from the ICQ submenu.
std::string OpenGroups() {
    // "New group..." is awaited as the sign that the list is open, because it shows whatever
    // groups exist.
    return "key soft1\nkey down\nkey right\nmenu Groups...\nwait-text New group... 10\n";
}

// Ben is moved into the new group Choir, and Choir is refused removal while it holds him. Work is
// renamed Office, a duplicate name is refused, and an empty group is created and removed. A second
// start then checks what was saved.
TEST_F(ContactsTest, ContactsMoveToANewGroupGroupsAreRenamedAndAllOfItStays) {
    for (const int scale : {1, 2}) {
        const std::string suffix = "-" + std::to_string(scale) + ".png\n";
        // ProgramFile("") is the program's folder, which must exist on the new device before the
        // roster is written into it.
        fs::create_directories(ProgramFile(""));
        // Written before the first start, so the login reads this roster instead of the default
        // one.
        std::ofstream(ProgramFile("simulated_network.txt")) << kTwoGroups;
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Ben Carter 10\n"
                            "tap-text Ben Carter\n"
                            "key soft2\n"
                            "menu Move to group...\n"
                            "wait-text New group... 10\n"
                            // not its own group
                            "expect-no-text Friends\n"
                            "screenshot " +
                                File("move").string() + suffix +
                                "tap-text New group...\n"
                                "wait-text New group 10\n"
                                "screenshot " +
                                File("new-group").string() + suffix +
                                "type Choir\n"
                                "button OK\n"
                                "wait-text Choir 10\n"
                                "net settle\n"
                                "dump " +
                                File("moved.dump").string() + "\n" +
                                // a group that holds a contact is not removed
                                GroupCommand("Choir", "Remove group") +
                                "wait-text Move or remove them first. 10\n"
                                "answer ok\n" +
                                GroupCommand("Work", "Rename group...") +
                                "wait-text Rename group 10\n"
                                "expect-text Group name:\n"
                                "type Office\n"
                                "button OK\n"
                                "wait-text Office 10\n"
                                "expect-no-text Work\n"
                                // a name that a group has is refused
                                + OpenGroups() +
                                "tap-text New group...\n"
                                "wait-text New group 10\n"
                                "type Friends\n"
                                "button OK\n"
                                "wait-text There is a group of this name already. 10\n"
                                "answer ok\n"
                                // the refused name is taken whole: typing replaces it
                                "type Empty\n"
                                "button OK\n"
                                "net settle\n"
                                // an empty group is in the list of groups alone
                                "expect-no-text Empty\n" +
                                OpenGroups() + "wait-text Empty 10\n" + "screenshot " +
                                File("groups").string() + suffix +
                                "tap-text Empty\n"
                                "wait-text Remove group 10\n"
                                "screenshot " +
                                File("group").string() + suffix +
                                "tap-text Remove group\n"
                                "wait-text Remove the group Empty? 10\n"
                                "answer yes\n"
                                "net settle\n" +
                                OpenGroups() +
                                "wait-text Office 10\n"
                                "expect-no-text Empty\n"
                                "key back\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // Ben sits under Choir, after Friends and Anna.
        const ScreenDump moved = ReadDump(File("moved.dump"));
        // Each row is the first text found in the dump, or null. The ASSERT checks all three
        // before they are dereferenced below.
        const auto row = [&](const char* text) { return moved.FirstText(text); };
        ASSERT_TRUE(row("Choir") && row("Ben Carter") && row("Anna Berg"));
        // A greater top lies lower on the screen: Choir comes below Anna Berg, and Ben Carter
        // comes below Choir.
        EXPECT_GT(row("Choir")->rect.top, row("Anna Berg")->rect.top);
        EXPECT_GT(row("Ben Carter")->rect.top, row("Choir")->rect.top);

        // The next start shows the list as it was left.
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Choir 10\n"
                            "expect-text Ben Carter\n"
                            "expect-text Office\n"
                            "expect-no-text Work\n"),
                  0)
            << "scale " << scale;
        // The device is wiped only after the restart check, because that check reads the settings
        // the first run left in root_.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

}  // namespace
}  // namespace nuv::testing
