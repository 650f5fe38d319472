// The details the network holds, as a user reads them: a contact's from its row menu, and
// the user's own from the ICQ menu, where they are edited and stored on the network.
#include <filesystem>
#include <string>

#include "program_runner.h"

namespace nuv::testing {
namespace {

namespace fs = std::filesystem;

class DetailsTest : public ProgramRunner {};

// Opens the first soft-key menu, moves down and right into its submenu, and picks the own-details
// item. Both tests use it, so the own page is always reached by the same keys. Each line ends in a
// newline, so it can be spliced into the middle of a script.
const std::string kOpenOwnDetails =
    "key soft1\n"
    "key down\n"
    "key right\n"
    "menu My details...\n";

// Both passes run the same script, so any state the first pass leaves behind would change what the
// second one sees. Passing scale into ScreenOptions is what makes the two passes differ.
TEST_F(DetailsTest, AContactsDetailsAreReadAndTheOwnAreEditedAndStored) {
    for (const int scale : {1, 2}) {
        // Builds a screenshot command whose file name carries the scale. For example, shot("own")
        // at scale 2 names own-2.png under File(), so the two passes never overwrite each other's
        // images.
        const auto shot = [&](const std::string& name) {
            return "screenshot " + File(name + "-" + std::to_string(scale) + ".png").string() +
                   "\n";
        };
        // The network stub is given the contact's city and about text before its page opens. The
        // Back key and the expect-no-text line then check that the page really closed. An e-mail
        // value without the name@host form must be refused with a message box before the valid one
        // is typed. Finally, net expect-own-details checks that the stored values reached the
        // stub, and reopening the page shows them as read back.
        EXPECT_EQ(RunScript("net login\n"
                            "wait-text Anna Berg 10\n"
                            "net details 281045 city Bergen\n"
                            "net details 281045 about Skiing in winter, sailing in summer.\n"
                            // row 0 is the group "Friends", row 1 Anna Berg
                            "key down\n"
                            "key soft2\n"
                            "menu Details\n"
                            "wait-text City: Bergen 10\n"
                            "expect-text First name: Anna\n"
                            "expect-text Skiing in winter, sailing\n" +
                                shot("contact") +
                                "key back\n"
                                "expect-no-text City: Bergen\n" +
                                kOpenOwnDetails +
                                "wait-text Edit... 10\n"
                                "expect-text UIN: \n" +
                                shot("own") +
                                "key enter\n"
                                "wait-text Edit my details 10\n"
                                // nickname, first name, last name, then the e-mail field
                                "key down\n"
                                "key down\n"
                                "key down\n"
                                "type not an address\n"
                                "button OK\n"
                                "wait-text Please give an e-mail address (name@host), or leave "
                                "the field empty. 10\n"
                                "answer ok\n"
                                "type me@example.org\n"
                                "key down\n"
                                "type Hamburg\n" +
                                shot("edit") +
                                "button OK\n"
                                "wait-text Your details are stored on the server. 10\n"
                                "answer ok\n"
                                "net expect-own-details email me@example.org\n"
                                "net expect-own-details city Hamburg\n" +
                                kOpenOwnDetails +
                                "wait-text City: Hamburg 10\n"
                                "expect-text E-mail: me@example.org\n"
                                "key back\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        // Empties root_ and creates it again, so the scale-2 pass starts without the files the
        // scale-1 run wrote there.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

// Offline the network is not asked; a contact it holds nothing of says so.
TEST_F(DetailsTest, OfflineTheUserIsToldToConnectAndAnAccountWithoutDetailsSaysSo) {
    // With details set to none, the contact's page falls back to the name from the list. After
    // Disconnect, the own page asks the user to connect and must not offer Edit..., because
    // nothing can be stored offline.
    EXPECT_EQ(RunScript("net login\n"
                        "wait-text Anna Berg 10\n"
                        "net details 281045 none\n"
                        "key down\n"
                        "key soft2\n"
                        "menu Details\n"
                        "wait-text The server holds no 10\n"
                        "expect-text Name: Anna Berg\n"
                        "key back\n"
                        "key soft1\n"
                        "key down\n"
                        "key right\n"
                        "menu Disconnect\n" +
                        kOpenOwnDetails +
                        "wait-text Connect to see the details 10\n"
                        "expect-text Server: demo network\n"
                        "expect-no-text Edit...\n"
                        "key back\n"),
              0);
}

}  // namespace
}  // namespace nuv::testing
