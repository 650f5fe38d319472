// The main screen as a user meets it: log in on the simulated network, look at the contact
// list, use the soft keys, receive messages, and leave.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.h"

namespace nuv::testing {
namespace {

class MainScreenTest : public ProgramRunner {
  protected:
    // The first start connects by itself; a run that ends disconnected makes the next start
    // wait for the user, as these tests need.
    void EndFirstRunDisconnected() { ASSERT_EQ(RunScript("net logoff\n"), 0); }
};

TEST_F(MainScreenTest, LoginShowsTheRosterInItsGroups) {
    EndFirstRunDisconnected();
    EXPECT_EQ(RunScript("idle\n"
                        "expect-text Menu\n"
                        "expect-no-text Anna Berg\n"
                        "net login\n"
                        "wait 500\n"
                        "expect-text Friends\n"
                        "expect-text Family\n"
                        "expect-text Work\n"
                        "expect-text Anna Berg\n"
                        "expect-text Grandpa Joe\n"
                        // grouped mode has no online and offline sections
                        "expect-no-text Offline 3\n"),
              0);
}

// Dark pixels in the check-mark column left of a popup item, from a dump and a screenshot
// of the same moment.
int CheckMarkPixels(const ScreenDump& dump, const Picture& picture, const std::string& item) {
    const DumpText* text = dump.FirstText(item);
    if (text == nullptr || picture.width == 0) {
        return -1;
    }
    int dark = 0;
    for (int y = text->rect.top; y < text->rect.bottom; ++y) {
        for (int x = 1; x < text->rect.left - 1; ++x) {
            dark += (picture.At(x, y) & 0xFF) < 0x80 ? 1 : 0;
        }
    }
    return dark;
}

TEST_F(MainScreenTest, ShowGroupsSwitchesToSectionsAndIsKeptForTheNextStart) {
    const auto menuAt = [&](const std::string& name) {
        return "dump " + File(name + ".json").string() + "\nscreenshot " +
               File(name + ".png").string() + "\n";
    };
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        // a contact row brings its own soft key
                        "key down\n"
                        "expect-text Contact\n"
                        "key soft1\n" +
                        menuAt("checked") +
                        "menu Show groups\n"
                        "expect-text Online 6\n"
                        "expect-text Offline 3\n"
                        "expect-no-text Friends\n"
                        // the switch leaves only the main soft key until the selection moves
                        "expect-no-text Contact\n"
                        "key soft1\n" +
                        menuAt("unchecked")),
              0);
    // The check mark follows the switch.
    EXPECT_GT(CheckMarkPixels(ReadDump(File("checked.json")), ReadPng(File("checked.png")),
                              "Show groups"),
              0);
    EXPECT_EQ(CheckMarkPixels(ReadDump(File("unchecked.json")), ReadPng(File("unchecked.png")),
                              "Show groups"),
              0);
    // A contact comes online on its own a little later and changes sections.
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "expect-text Online 6\n"
                        "wait 31000\n"
                        "expect-text Online 7\n"
                        "expect-text Offline 2\n"),
              0);
}

TEST_F(MainScreenTest, HideOfflineLeavesOutOfflineContacts) {
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "expect-text Chloé Dubois\n"
                        "key soft1\n"
                        "menu Hide offline contacts\n"
                        "expect-no-text Chloé Dubois\n"
                        "expect-text Anna Berg\n"
                        "key soft1\n"
                        "menu Hide offline contacts\n"
                        "expect-text Chloé Dubois\n"),
              0);
}

TEST_F(MainScreenTest, RowMenuComesWithTheSelectedContactAndByTapAndHold) {
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "expect-no-text Contact\n"
                        // row 0 is the group "Friends", row 1 Anna Berg
                        "key down\n"
                        "expect-text Contact\n"
                        "key soft2\n"
                        "menu Details\n"
                        "wait-text Name: Anna Berg 10\n"
                        "key back\n"
                        "hold 80 97\n"
                        "menu Details\n"
                        "wait-text Name: Ben Carter 10\n"
                        "key back\n"),
              0);
}

// The row menu reads what a contact left on going away, or says that it left nothing.
TEST_F(MainScreenTest, RowMenuReadsAContactsAwayMessage) {
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "net away 281045 Back at five\n"
                        "key down\n"
                        "key soft2\n"
                        "menu Away message\n"
                        "wait-text Back at five 5\n"
                        "expect-text Away message of Anna Berg:\n"
                        "answer ok\n"
                        "hold 80 97\n"
                        "menu Away message\n"
                        "wait-text Ben Carter left no away message. 5\n"
                        "answer ok\n"),
              0);
}

TEST_F(MainScreenTest, MessagePinsTheSenderFirstAndBlinksItsIcon) {
    const fs::path dump = File("pinned.json");
    const fs::path on = File("blink-a.png");
    const fs::path off = File("blink-b.png");
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "key soft1\n"
                        "menu Show groups\n"
                        "net message 420119 Are you there?\n"
                        "dump " +
                        dump.string() +
                        "\n"
                        "screenshot " +
                        on.string() +
                        "\n"
                        "wait 500\n"
                        "screenshot " +
                        off.string() + "\n"),
              0);
    // Fatima is offline, yet her unread message puts her first in the online section.
    const ScreenDump shown = ReadDump(dump);
    const auto topOf = [&](const std::string& text) {
        const DumpText* drawn = shown.FirstText(text);
        return drawn == nullptr ? -1 : static_cast<int>(drawn->rect.top);
    };
    ASSERT_GT(topOf("Fatima Khan"), 0);
    EXPECT_LT(topOf("Fatima Khan"), topOf("Anna Berg"));

    // Her icon at the row's left changes every half second.
    const Picture first = ReadPng(on);
    const Picture second = ReadPng(off);
    ASSERT_EQ(first.width, 240);
    const int iconY = topOf("Fatima Khan") + 8;
    bool changed = false;
    for (int x = 2; x < 20; ++x) {
        changed = changed || first.At(x, iconY) != second.At(x, iconY);
    }
    EXPECT_TRUE(changed);
}

// The pixels of a row left of its text that are not the row's background: its icon.
struct RowIcon {
    RECT box{};  // where they lie, on the screen
    std::vector<std::uint32_t> colors;
};

RowIcon IconLeftOf(const ScreenDump& dump, const Picture& picture, const std::string& text,
                   std::uint32_t background, int scale) {
    RowIcon icon;
    const DumpText* drawn = dump.FirstText(text);
    if (drawn == nullptr) {
        return icon;
    }
    // The icon may reach past the text's own height, never into the next row.
    const int top = static_cast<int>(drawn->rect.top) - 2 * scale;
    const int bottom = static_cast<int>(drawn->rect.bottom) + 2 * scale;
    icon.box = {picture.width, picture.height, 0, 0};
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < drawn->rect.left; ++x) {
            if (picture.At(x, y) != background) {
                icon.box.left = std::min<LONG>(icon.box.left, x);
                icon.box.top = std::min<LONG>(icon.box.top, y);
                icon.box.right = std::max<LONG>(icon.box.right, x + 1);
                icon.box.bottom = std::max<LONG>(icon.box.bottom, y + 1);
            }
        }
    }
    for (LONG y = icon.box.top; y < icon.box.bottom; ++y) {
        for (LONG x = icon.box.left; x < icon.box.right; ++x) {
            icon.colors.push_back(picture.At(x, y));
        }
    }
    return icon;
}

// On the dense screen the list's pictures are drawn at twice their size beside the doubled
// text: the group's picture is its art with each pixel a sharp 2 x 2 square, and the status
// icon a disc of twice the width, drawn anew rather than enlarged.
TEST_F(MainScreenTest, TheListsPicturesDoubleOnTheDenseScreen) {
    constexpr std::uint32_t kGroupBackground = 0xC8C8F0;
    constexpr std::uint32_t kRowBackground = 0xE0E0FF;
    std::vector<RowIcon> groups;
    std::vector<RowIcon> statuses;
    for (const int scale : {1, 2}) {
        const fs::path dump = File("list.json");
        const fs::path shot = File("list.png");
        ASSERT_EQ(RunScript("net login\nwait 500\ndump " + dump.string() + "\nscreenshot " +
                                shot.string() + "\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        const ScreenDump shown = ReadDump(dump);
        const Picture picture = ReadPng(shot);
        groups.push_back(IconLeftOf(shown, picture, "Family", kGroupBackground, scale));
        statuses.push_back(IconLeftOf(shown, picture, "Ben Carter", kRowBackground, scale));
    }
    const auto widthOf = [](const RowIcon& icon) { return icon.box.right - icon.box.left; };
    const auto heightOf = [](const RowIcon& icon) { return icon.box.bottom - icon.box.top; };
    ASSERT_GT(widthOf(groups[0]), 4);
    ASSERT_EQ(widthOf(groups[1]), 2 * widthOf(groups[0]));
    ASSERT_EQ(heightOf(groups[1]), 2 * heightOf(groups[0]));
    const int groupWidth = widthOf(groups[0]);
    for (int y = 0; y < heightOf(groups[0]); ++y) {
        for (int x = 0; x < groupWidth; ++x) {
            const std::uint32_t small =
                groups[0].colors[static_cast<std::size_t>(y * groupWidth + x)];
            for (const int dy : {0, 1}) {
                for (const int dx : {0, 1}) {
                    const int at = (2 * y + dy) * 2 * groupWidth + 2 * x + dx;
                    ASSERT_EQ(groups[1].colors[static_cast<std::size_t>(at)], small)
                        << "at " << x << "," << y;
                }
            }
        }
    }
    ASSERT_GT(widthOf(statuses[0]), 8);
    EXPECT_NEAR(widthOf(statuses[1]), 2 * widthOf(statuses[0]), 1);
    EXPECT_NEAR(heightOf(statuses[1]), 2 * heightOf(statuses[0]), 1);
    EXPECT_EQ(statuses[1].box.left, 2 * statuses[0].box.left);
}

// A message that begins a second conversation rebuilds the main window's soft keys while
// the first conversation is in front: its keys stay on screen, and the rebuilt ones, with
// the new conversation in the menu, show when the user is back on the main screen.
TEST_F(MainScreenTest, SoftKeysRebuiltBehindAConversationStayBehindIt) {
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "key down\n"
                        "key enter\n"
                        "expect-text Send\n"
                        "net message 420117 Meeting moved to 3pm\n"
                        "wait 1000\n"
                        "expect-text Send\n"
                        "expect-no-text Contact\n"
                        "key soft2\n"
                        "menu Back\n"
                        "expect-text Contact\n"
                        "key soft1\n"
                        "tap-text Conversations\n"
                        "expect-text Dana (office)\n"),
              0);
}

// The main menu is built with the soft keys, so a message that begins a conversation
// rebuilds it while the user may have it open: the open popup closes rather than staying on
// screen with items that no longer answer, and the rebuilt menu opens and works.
TEST_F(MainScreenTest, MenuOpenWhileItIsRebuiltClosesAndOpensAgainRebuilt) {
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "key soft1\n"
                        "expect-text Settings\n"
                        "net message 420117 Meeting moved to 3pm\n"
                        "wait 1000\n"
                        "expect-no-text Settings\n"
                        "key soft1\n"
                        "tap-text Conversations\n"
                        "expect-text Dana (office)\n"
                        "key back\n"
                        "key back\n"
                        "key soft1\n"
                        "menu Settings\n"
                        "expect-text Contact list font\n"),
              0);
}

// The status button's popup opens just below the toolbar, on the small screen and on the
// dense one, where the toolbar is twice as tall: the button stays in sight.
TEST_F(MainScreenTest, StatusPopupOpensJustBelowTheToolbar) {
    for (const int scale : {1, 2}) {
        const fs::path dump = File("status.json");
        const int toolbarBottom = 52 * scale;
        const std::string script = "net login\nwait 500\ntap " + std::to_string(11 * scale) + " " +
                                   std::to_string(38 * scale) + "\nexpect-text Online\ndump " +
                                   dump.string() + "\n";
        ASSERT_EQ(RunScript(script, ScreenOptions(scale)), 0);
        int onlineTop = -1;
        for (const DumpText& text : ReadDump(dump).texts) {
            if (text.text == "Online") {
                onlineTop = text.rect.top;
            }
        }
        EXPECT_GE(onlineTop, toolbarBottom) << "scale " << scale;
        EXPECT_LT(onlineTop, toolbarBottom + 10 * scale) << "scale " << scale;
    }
}

TEST_F(MainScreenTest, UnreadButtonAppearsWithAMessageAndIsStoredInHistory) {
    const fs::path before = File("toolbar-before.png");
    const fs::path after = File("toolbar-after.png");
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "screenshot " +
                        before.string() +
                        "\n"
                        "net message 420117 Meeting moved to 3pm\n"
                        "screenshot " +
                        after.string() + "\n"),
              0);
    // The unread button takes the place right of the status button.
    const Picture without = ReadPng(before);
    const Picture with = ReadPng(after);
    ASSERT_EQ(without.width, 240);
    bool appeared = false;
    for (int x = 26; x < 48; ++x) {
        appeared = appeared || without.At(x, 38) != with.At(x, 38);
    }
    EXPECT_TRUE(appeared);
    EXPECT_TRUE(fs::exists(ProgramFile("History/1_420117.hlg")));

    // Tapping it opens the contact's conversation and takes the contact out of the queue:
    // back on the main screen, the button has gone.
    const fs::path gone = File("toolbar-gone.png");
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "net message 420117 Meeting moved to 3pm\n"
                        "tap 35 38\n"
                        "expect-text Meeting moved to 3pm\n"
                        "key soft2\n"
                        "menu Back\n"
                        "screenshot " +
                        gone.string() + "\n"),
              0);
    const Picture afterTap = ReadPng(gone);
    ASSERT_EQ(afterTap.width, 240);
    for (int x = 26; x < 48; ++x) {
        EXPECT_EQ(afterTap.At(x, 38), without.At(x, 38)) << "x " << x;
    }
}

TEST_F(MainScreenTest, FailedLoginAndDroppedConnectionAreReported) {
    EndFirstRunDisconnected();
    EXPECT_EQ(RunScript("net login-fail\n"
                        "expect-text Login failed\n"
                        "answer ok\n"
                        "expect-no-text Login failed\n"
                        "expect-no-text Anna Berg\n"
                        "net login\n"
                        "wait 500\n"
                        "net drop\n"
                        "expect-text Connection to internet was failed!\n"
                        "answer ok\n"
                        "expect-no-text Connection to internet was failed!\n"),
              0);
}

// The conversation's Menu soft key, tapped while the main window's box about the dropped
// connection is up, opens no popup above the box; the box is answered and the program
// closes.
TEST_F(MainScreenTest, NoPopupOpensAboveAMessageBoxAndTheProgramStillCloses) {
    EXPECT_EQ(WaitExitWithin(StartScript("net login\n"
                                         "dbltap 225 170\n"
                                         "net drop\n"
                                         "expect-text Connection to internet was failed!\n"
                                         "tap 222 316\n"
                                         "expect-no-text Close\n"
                                         "expect-text Connection to internet was failed!\n"
                                         "exit\n"),
                             std::chrono::seconds(60)),
              0);
}

// A settings file that cannot be read is set aside, and the message says under which name.
TEST_F(MainScreenTest, AnUnreadableSettingsFileIsReportedWithTheNameItIsKeptAs) {
    ASSERT_EQ(RunScript("idle\n"), 0);
    for (const int scale : {1, 2}) {
        const std::string keptAs = scale == 1 ? "nuv_pda.nuv.bad" : "nuv_pda.nuv.bad2";
        std::ofstream(ProgramFile("nuv_pda.nuv"), std::ios::binary) << "NUVS damaged";
        EXPECT_EQ(RunScript("expect-text " + keptAs +
                                "\n"
                                "answer ok\n"
                                "expect-text Menu\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        EXPECT_EQ(ReadText(ProgramFile(keptAs)), "NUVS damaged") << "scale " << scale;
    }
}

// A new device root starts connected to the demo network; a start after a run that ended
// disconnected waits, and its empty list says how to connect.
TEST_F(MainScreenTest, TheFirstStartConnectsAndAnEmptyListSaysHowTo) {
    for (const int scale : {1, 2}) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        EXPECT_EQ(RunScript("wait-text Anna Berg 10\n"
                            "key soft1\n"
                            "key down\n"
                            "key right\n"
                            "menu Disconnect\n"
                            "expect-text Anna Berg\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        EXPECT_EQ(RunScript("wait 2000\n"
                            "expect-no-text Anna Berg\n"
                            "expect-text Not connected: Menu > ICQ > Connect\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
    }
}

// Another account's network: the demo network's contacts and their conversations go.
TEST_F(MainScreenTest, ChangingTheAccountRemovesTheOldNetworksContacts) {
    for (const int scale : {1, 2}) {
        EXPECT_EQ(RunScript("net login\n"
                            "wait 500\n"
                            "net message 281045 hello\n"
                            "tap " +
                                std::to_string(35 * scale) + " " + std::to_string(38 * scale) +
                                "\n"
                                "expect-text hello\n"
                                "key soft2\n"
                                "menu Back\n"
                                "key soft1\n"
                                "key down\n"
                                "key right\n"
                                "menu Account...\n"
                                "key down\n"
                                "key down\n"
                                "type 127.0.0.1\n"
                                "key down\n"
                                "type 5190\n"
                                "button OK\n"
                                "expect-no-text Anna Berg\n"
                                "expect-text Not connected: Menu > ICQ > Connect\n"
                                "key soft1\n"
                                "expect-no-text Conversations\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

TEST_F(MainScreenTest, AboutBoxClosesOnlyWithItsBackSoftKey) {
    EXPECT_EQ(RunScript("idle\n"
                        "key soft1\n"
                        "menu About\n"
                        "expect-text NUV PDA Build 1020\n"
                        // the Done button of the title bar leaves it open
                        "button ok\n"
                        "expect-text NUV PDA Build 1020\n"
                        "button Back\n"
                        "expect-no-text NUV PDA Build 1020\n"
                        "expect-text Menu\n"),
              0);
}

bool Overlap(const DumpText& a, const DumpText& b) {
    return a.rect.left < b.rect.right && b.rect.left < a.rect.right && a.rect.top < b.rect.bottom &&
           b.rect.top < a.rect.bottom;
}

// Texts that lie on each other, as "a | b" lines; none on a readable screen.
std::vector<std::string> OverlappingTexts(const std::vector<DumpText>& texts) {
    std::vector<std::string> overlapping;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            if (Overlap(texts[i], texts[k])) {
                overlapping.push_back(texts[i].text + " | " + texts[k].text);
            }
        }
    }
    return overlapping;
}

// What of each text the topmost window leaves in sight: a text of a window below that runs
// under it ends at its edge.
std::vector<DumpText> TextsInSight(const ScreenDump& dump) {
    if (dump.windows.empty()) {
        return dump.texts;
    }
    const RECT top = dump.windows.front().rect;
    std::vector<DumpText> texts;
    for (DumpText text : dump.texts) {
        const bool runsUnder = text.rect.left < top.left && text.rect.right > top.left &&
                               text.rect.top < top.bottom && text.rect.bottom > top.top;
        if (runsUnder) {
            text.rect.right = top.left;
        }
        texts.push_back(text);
    }
    return texts;
}

// The "ICQ" submenu has no room beside the main popup on this screen: a tap on "ICQ" opens
// it off the "ICQ" item and picks nothing, so the user stays connected.
TEST_F(MainScreenTest, TapOnIcqOpensItsMenuAndLeavesTheUserConnected) {
    const fs::path dump = File("icq.json");
    ASSERT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "key soft1\n"
                        "menu ICQ\n"
                        "expect-text Disconnect\n"
                        "dump " +
                        dump.string() +
                        "\n"
                        "key back\n"
                        "key back\n"
                        "key soft1\n"
                        "menu ICQ\n"
                        "expect-text Disconnect\n"),
              0);
    const ScreenDump shown = ReadDump(dump);
    const std::vector<DumpText> inSight = TextsInSight(shown);
    EXPECT_TRUE(OverlappingTexts(inSight).empty())
        << ::testing::PrintToString(OverlappingTexts(inSight));
    const auto named = [&shown](const std::string& name) {
        if (const DumpText* text = shown.FirstText(name)) {
            return *text;
        }
        ADD_FAILURE() << name << " is not on the screen";
        return DumpText{};
    };
    EXPECT_FALSE(Overlap(named("ICQ"), named("Disconnect")));
}

// With the title-bar OK button shown, the clock of the navigation bar moves left of it.
TEST_F(MainScreenTest, OkButtonOfTheAboutBoxLeavesTheClockInSight) {
    const fs::path dump = File("about.json");
    ASSERT_EQ(RunScript("idle\n"
                        "key soft1\n"
                        "menu About\n"
                        "dump " +
                        dump.string() + "\n"),
              0);
    std::vector<DumpText> bar;
    for (const DumpText& text : ReadDump(dump).texts) {
        if (text.rect.bottom <= 26) {
            bar.push_back(text);
        }
    }
    EXPECT_TRUE(OverlappingTexts(bar).empty()) << ::testing::PrintToString(OverlappingTexts(bar));
    const std::regex clock("\\d\\d:\\d\\d");
    const auto shown = [&bar](const auto& matches) {
        return std::any_of(bar.begin(), bar.end(), matches);
    };
    EXPECT_TRUE(shown([](const DumpText& text) { return text.text == "ok"; }));
    EXPECT_TRUE(shown([&clock](const DumpText& text) {
        return std::regex_match(text.text, clock);
    })) << "the clock moves, it is not hidden";
}

TEST_F(MainScreenTest, ExitAsksAndThenWritesTheSettingsFile) {
    ASSERT_EQ(RunScript("idle\n"
                        "key soft1\n"
                        "menu Exit\n"
                        "expect-text Do you really want to exit NUV?\n"
                        "answer no\n"
                        "expect-text Menu\n"),
              0);
    fs::remove(ProgramFile("nuv_pda.nuv"));
    ASSERT_EQ(RunScript("key soft1\n"
                        "menu Exit\n"
                        "answer yes\n"),
              0);
    EXPECT_TRUE(fs::exists(ProgramFile("nuv_pda.nuv")));
}

}  // namespace
}  // namespace nuv::testing
