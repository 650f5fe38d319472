// Conversations as a user has them: a message arrives, the user opens it, reads it with its
// smileys, answers with the soft key or Enter, picks smileys, switches between
// conversations and closes them, while the simulated network records what left.
#include <algorithm>
#include <cctype>
#include <functional>

#include "HistoryFile.h"
#include "SettingsCatalogue.h"
#include "SettingsFile.h"
#include "platform/device_paths.h"
#include "program_runner.h"

namespace nuv::testing {
namespace {

constexpr char kLogin[] = "net login\nwait 500\n";
constexpr char kBack[] = "key soft2\nmenu Back\n";

class ConversationTest : public ProgramRunner {
  protected:
    // Settings the program finds at its start, written as the program writes them.
    void Settings(const std::function<void()>& write) {
        fs::create_directories(ProgramFile(""));
        platform::device::SetRoot(root_);
        GetSettingsCollection().clear();
        write();
        GetSettingsCollection().clear();
    }

    std::vector<CTLVCol> History(const char16_t* uin) {
        platform::device::SetRoot(root_);
        std::vector<CTLVCol> records;
        LoadHistory(HistoryContact{uin, u""}, records);
        return records;
    }

    // The colour ("#RRGGBB") of the first text of a dump that contains `text`, or "".
    static std::string ColourOf(const ScreenDump& dump, const std::string& text) {
        for (const DumpText& drawn : dump.texts) {
            if (drawn.text.find(text) != std::string::npos) {
                return drawn.color;
            }
        }
        return "";
    }

    // A folder where the program wants to write the file `name` makes every write of it
    // fail, as a full disk does.
    void PutInTheWay(const std::string& name) const {
        fs::create_directories(ProgramFile(name) / "in the way");
    }

    std::string Run(const std::string& script) {
        const int status = RunScript(script);
        return status == 0 ? "" : "the script failed with " + std::to_string(status);
    }
};

TEST_F(ConversationTest, ReadAndAnswerAMessageThroughTheUnreadButton) {
    const fs::path before = File("before.png");
    const fs::path sent = File("sent.json");
    const fs::path blinkA = File("blink-a.png");
    const fs::path blinkB = File("blink-b.png");
    ASSERT_EQ(Run(std::string(kLogin) + "screenshot " + before.string() +
                  "\n"
                  "net message 420117 Look :-) here\n"
                  "tap 35 38\n"
                  "expect-text Dana (office) :\n"
                  "expect-text Look\n"
                  "expect-no-text :-)\n"  // a picture, not the code
                  "type Hi :-)\n"
                  "key soft1\n"
                  "net expect-sent 420117 Hi :-)\n"
                  "dump " +
                  sent.string() + "\n" + kBack + "screenshot " + blinkA.string() +
                  "\n"
                  "wait 500\n"
                  "screenshot " +
                  blinkB.string() + "\n"),
              "");
    const ScreenDump shown = ReadDump(sent);
    EXPECT_EQ(ColourOf(shown, "Me :"), "#0000FF") << "the own header is blue";
    EXPECT_EQ(ColourOf(shown, "Dana (office) :"), "#FF0000");

    // Back on the main screen: the unread button has gone and Dana's icon stays still.
    const Picture without = ReadPng(before);
    const Picture a = ReadPng(blinkA);
    const Picture b = ReadPng(blinkB);
    ASSERT_EQ(a.width, 240);
    for (int x = 26; x < 48; ++x) {
        EXPECT_EQ(a.At(x, 38), without.At(x, 38)) << "x " << x;
    }
    EXPECT_EQ(a.rgb, b.rgb) << "nothing blinks any more";

    const auto records = History(u"420117");
    ASSERT_EQ(records.size(), 2u);
    const CTLV* flags = records[1].GetTLV(kHistoryFlags);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(std::vector<BYTE>(flags->GetData(), flags->GetData() + flags->GetDataLength()),
              (std::vector<BYTE>{1, 0, 1}));
    const CTLV* text = records[1].GetTLV(kHistoryText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text->GetData()), text->GetDataLength()),
              "Hi :-)");
}

// A message that cannot be stored is not promised: the sender is told, the text stays in
// the input box, and nothing is shown, recorded or sent.
TEST_F(ConversationTest, AMessageThatCannotBeStoredStaysInTheInputBox) {
    PutInTheWay("outbox.dat.tmp");
    ASSERT_EQ(Run(std::string(kLogin) + "net message 420117 hello\n"
                                        "tap 35 38\n"
                                        "type not kept\n"
                                        "key soft1\n"
                                        "expect-text could not be saved, so it was not sent\n"
                                        "answer ok\n"
                                        "expect-no-text Me :\n"
                                        "expect-text not kept\n"),
              "");
    EXPECT_EQ(History(u"420117").size(), 1u);
}

// A message the history cannot keep is told once, not at every message that follows.
TEST_F(ConversationTest, AHistoryThatCannotBeWrittenIsToldOnce) {
    PutInTheWay("History/1_420117.hlg");
    ASSERT_EQ(Run(std::string(kLogin) + "net message 420117 first\n"
                                        "expect-text could not be saved in the history\n"
                                        "answer ok\n"
                                        "net message 420117 second\n"
                                        "expect-no-text could not be saved in the history\n"),
              "");
}

TEST_F(ConversationTest, EchoContactAnswersWhileTheConversationIsOpen) {
    const fs::path before = File("before-echo.json");
    const fs::path after = File("after-echo.json");
    ASSERT_EQ(Run(std::string(kLogin) +
                  "net message 281048 ping\n"
                  "tap 35 38\n"
                  "type pong\n"
                  "key soft1\n"
                  "net expect-sent 281048 pong\n"
                  "dump " +
                  before.string() +
                  "\n"
                  "wait 2000\n"
                  "dump " +
                  after.string() + "\n"),
              "");
    const auto count = [](const fs::path& dump, const std::string& text) {
        const std::vector<DumpText> texts = ReadDump(dump).texts;
        return std::count_if(texts.begin(), texts.end(),
                             [&](const DumpText& drawn) { return drawn.text == text; });
    };
    // The own message, then the answer under its sender's red header.
    EXPECT_EQ(count(before, "pong"), 1);
    EXPECT_EQ(count(after, "pong"), 2);
    EXPECT_EQ(count(after, "Echo Bot : "), 2);
}

TEST_F(ConversationTest, EnterSendsByTheSendMode) {
    Settings([] { WriteSendMode(1); });
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 hello\n"
                                        "tap 35 38\n"
                                        "type one\n"
                                        "key enter\n"
                                        "net expect-sent 281045 one\n"),
              "");
    Settings([] { WriteSendMode(2); });
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 hello\n"
                                        "tap 35 38\n"
                                        "type two\n"
                                        "key enter\n"
                                        "key enter\n"
                                        "net expect-sent 281045 two\n"),
              "");
}

TEST_F(ConversationTest, PickerInsertsTheChosenSmileyAndBackLeavesIt) {
    const fs::path picker = File("picker.png");
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 hello\n"
                  "tap 35 38\n"
                  "key soft2\n"
                  "menu Smiley\n"
                  "expect-text Smileys\n"
                  "key right\n"
                  "screenshot " +
                  picker.string() +
                  "\n"
                  "key soft2\n"  // Select
                  "expect-text Chat\n"
                  "key soft2\n"
                  "menu Smiley\n"
                  "key soft1\n"  // Back: nothing inserted
                  "expect-text Chat\n"
                  "key soft1\n"
                  "net expect-sent 281045 :-)\n"),
              "");
}

TEST_F(ConversationTest, SecondConversationThroughTheSubmenuAndTheStrip) {
    const fs::path submenu = File("submenu.png");
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 from Anna\n"
                  "net message 315500 from Mum\n"
                  "tap 35 38\n"
                  "expect-text from Anna\n"
                  "type for Anna\n" +
                  kBack +
                  "key soft1\n"
                  // The submenu opens from the pad: a tap on its item lets the release
                  // land on the submenu, which the popup places over it.
                  "key down\n"
                  "key down\n"
                  "key right\n"
                  "screenshot " +
                  submenu.string() +
                  "\n"
                  "menu Mum\n"
                  "expect-text from Mum\n"
                  "type for Mum\n"
                  "tap 225 36\n"  // the strip's left arrow
                  "expect-text from Anna\n"
                  "expect-text for Anna\n"
                  "expect-no-text for Mum\n"
                  "tap 235 36\n"  // and right, back to Mum
                  "expect-text for Mum\n"
                  "tap 100 36\n"  // the strip takes the keys
                  "key right\n"
                  "expect-text for Anna\n"),
              "");
}

// Letters typed while the message list or the strip has the keys are written in the input
// box, which then shows its caret; the strip still steps with Right.
TEST_F(ConversationTest, TypingReachesTheInputBoxFromTheListAndTheStrip) {
    for (const int scale : {1, 2}) {
        const fs::path typed = File("typed.json");
        const std::string unreadButton =
            "tap " + std::to_string(35 * scale) + " " + std::to_string(38 * scale) + "\n";
        const std::string strip =
            "tap " + std::to_string(100 * scale) + " " + std::to_string(36 * scale) + "\n";
        EXPECT_EQ(RunScript(std::string(kLogin) +
                                "net message 281045 from Anna\n"
                                "net message 315500 from Mum\n" +
                                unreadButton +
                                "tap-text from Anna\n"
                                "type ab\n"
                                "dump " +
                                typed.string() +
                                "\n"
                                "key soft1\n"
                                "net expect-sent 281045 ab\n" +
                                kBack + unreadButton + "expect-text from Mum\n" + strip +
                                "key right\n"
                                "expect-text from Anna\n"
                                "type cd\n"
                                "key soft1\n"
                                "net expect-sent 281045 cd\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        const ScreenDump shown = ReadDump(typed);
        const DumpWindow* focus = shown.FocusWindow();
        ASSERT_NE(focus, nullptr) << "scale " << scale;
        EXPECT_EQ(focus->className, "CEditStd") << "scale " << scale;
        EXPECT_NE(shown.FirstText("ab"), nullptr) << "scale " << scale;
    }
}

// A dump shows what a person sees: the typed text with the caret inside it, and the message
// sound once, in the first dump after it played.
TEST_F(ConversationTest, DumpsKeepTheTextUnderTheCaretAndListTheSoundsPlayed) {
    for (const int scale : {1, 2}) {
        const fs::path arrived = File("arrived.json");
        const fs::path typed = File("caret.json");
        EXPECT_EQ(RunScript(std::string(kLogin) + "net message 281045 from Anna\ndump " +
                                arrived.string() + "\ntap " + std::to_string(35 * scale) + " " +
                                std::to_string(38 * scale) +
                                "\n"
                                "type ab\n"
                                "key left\n"
                                "dump " +
                                typed.string() + "\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        EXPECT_EQ(ReadDump(arrived).sounds,
                  std::vector<std::string>{"\\Program Files\\NUV\\Sounds\\sndMsg.wav"})
            << "scale " << scale;
        const ScreenDump caret = ReadDump(typed);
        EXPECT_TRUE(caret.sounds.empty()) << "scale " << scale;
        EXPECT_NE(caret.FirstText("ab"), nullptr) << "scale " << scale;
    }
}

// On the dense screen a smiley is drawn at twice its size beside the doubled text, each of
// its pixels a sharp 2 x 2 square of the same colour as on the small screen.
TEST_F(ConversationTest, SmileysAreDoubledSharpOnTheDenseScreen) {
    Settings([] { WriteSmileyMode(1); });
    std::vector<ScreenDump> dumps;
    std::vector<Picture> pictures;
    for (const int scale : {1, 2}) {
        const fs::path dump = File("smiley.json");
        const fs::path shot = File("smiley.png");
        ASSERT_EQ(RunScript(std::string(kLogin) + "net message 281045 Look :-) here\ntap " +
                                std::to_string(35 * scale) + " " + std::to_string(38 * scale) +
                                "\ndump " + dump.string() + "\nscreenshot " + shot.string() + "\n",
                            ScreenOptions(scale)),
                  0)
            << "scale " << scale;
        dumps.push_back(ReadDump(dump));
        pictures.push_back(ReadPng(shot));
    }
    const std::function<const DumpPart*(const std::vector<DumpWindow>&)> smiley =
        [&](const std::vector<DumpWindow>& windows) -> const DumpPart* {
        for (const DumpWindow& window : windows) {
            for (const DumpPart& part : window.parts) {
                if (part.text == ":-)") {
                    return &part;
                }
            }
            if (const DumpPart* inside = smiley(window.children)) {
                return inside;
            }
        }
        return nullptr;
    };
    const DumpPart* small = smiley(dumps[0].windows);
    const DumpPart* dense = smiley(dumps[1].windows);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(dense, nullptr);
    const int width = small->rect.right - small->rect.left;
    const int height = small->rect.bottom - small->rect.top;
    ASSERT_GT(width, 0);
    EXPECT_EQ(dense->rect.right - dense->rect.left, 2 * width);
    EXPECT_EQ(dense->rect.bottom - dense->rect.top, 2 * height);
    int different = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pictures[0].At(small->rect.left + x, small->rect.top + y);
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                different += pictures[1].At(dense->rect.left + 2 * x + dx,
                                            dense->rect.top + 2 * y + dy) != pixel;
            }
        }
    }
    EXPECT_EQ(different, 0);
}

// A message that starts a conversation, and a deleted contact's conversation, show in the
// main menu's list at once.
TEST_F(ConversationTest, OpenConversationsSubmenuFollowsConversationsThatComeAndGo) {
    const std::string openSubmenu = "key soft1\nkey down\nkey down\nkey right\n";
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 from Anna\n"
                  "tap 35 38\n" +
                  kBack + "net message 315500 from Mum\n" + openSubmenu +
                  "expect-text Mum\n"
                  "key back\n"
                  "key back\n"
                  "net delete 315500\n" +
                  openSubmenu + "expect-no-text Mum\n"),
              "");
}

TEST_F(ConversationTest, CloseEndsTheLastConversationOrShowsTheNext) {
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 from Anna\n"
                                        "tap 35 38\n"
                                        "key soft2\n"
                                        "menu Close\n"
                                        "expect-text Friends\n"
                                        "key soft1\n"
                                        "expect-no-text Conversations\n"),
              "");
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 from Anna\n"
                                        "net message 315500 from Mum\n"
                                        "tap 35 38\n"
                                        "key soft2\n"
                                        "menu Close\n"
                                        "expect-text from Mum\n"
                                        "expect-no-text from Anna\n"),
              "");
}

TEST_F(ConversationTest, AMessageForAnotherContactWaitsBehindTheUnreadButton) {
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 from Anna\n"
                  "tap 35 38\n"
                  "net message 315500 psst\n"
                  "expect-no-text psst\n" +
                  kBack +
                  "tap 35 38\n"
                  "expect-text psst\n"),
              "");
}

// The strip shows the contact as it is now: a new name or status shows there at once, while
// the messages keep the name they came with.
TEST_F(ConversationTest, TheStripFollowsTheContactsNameAndStatus) {
    const fs::path online = File("strip-online.png");
    const fs::path offline = File("strip-offline.png");
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 from Anna\n"
                  "tap 35 38\n"
                  "screenshot " +
                  online.string() +
                  "\n"
                  "net update 281045 Anna Smith\n"
                  "expect-text Anna Smith\n"
                  "expect-text Anna Berg :\n"
                  "net offline 281045\n"
                  "screenshot " +
                  offline.string() + "\n"),
              "");
    constexpr int kStatusIconX = 10;
    constexpr int kStatusIconY = 36;
    EXPECT_NE(ReadPng(online).At(kStatusIconX, kStatusIconY),
              ReadPng(offline).At(kStatusIconX, kStatusIconY));
}

TEST_F(ConversationTest, DeletingTheShownContactSwitchesOrEndsTheWindow) {
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 from Anna\n"
                                        "net message 315500 from Mum\n"
                                        "tap 35 38\n"
                                        "net delete 281045\n"
                                        "expect-text from Mum\n"
                                        "expect-no-text Anna\n"
                                        "net delete 315500\n"
                                        "expect-text Friends\n"
                                        "expect-no-text Mum\n"),
              "");
}

TEST_F(ConversationTest, SmileyModesDecidePicturesOrCodes) {
    Settings([] { WriteSmileyMode(2); });
    const fs::path menu = File("text-mode-menu.json");
    EXPECT_EQ(Run(std::string(kLogin) +
                  "net message 281045 Look :-) *BRAVO*\n"
                  "tap 35 38\n"
                  "expect-text Look :-) *BRAVO*\n"
                  "key soft2\n"
                  "dump " +
                  menu.string() + "\n"),
              "");
    const ScreenDump shown = ReadDump(menu);
    ASSERT_NE(ColourOf(shown, "Smiley"), "");
    EXPECT_NE(ColourOf(shown, "Smiley"), ColourOf(shown, "Close")) << "Smile is greyed";

    Settings([] { WriteSmileyMode(1); });
    EXPECT_EQ(Run(std::string(kLogin) + "net message 281045 *DRINK* and *BRAVO*\n"
                                        "tap 35 38\n"
                                        "expect-text and *BRAVO*\n"  // no static picture for it
                                        "expect-no-text *DRINK*\n"),
              "");
}

// With the marks shown, each message the user sends says what became of it as the
// network answers: waiting, then sent, or failed with the reason.
TEST_F(ConversationTest, DeliveryMarksFollowTheNetworksAnswers) {
    Settings([] { WriteShowDeliveryMarks(1); });
    const fs::path marked = File("marked.json");
    ASSERT_EQ(Run(std::string(kLogin) +
                  "net hold-acks\n"
                  "net message 281045 hello\n"
                  "tap 35 38\n"
                  "type on its way\n"
                  "key soft1\n"
                  "expect-text \u25F7\n"
                  "net ack\n"
                  "expect-text \u2714\n"
                  "expect-no-text \u25F7\n"
                  "net hold-acks\n"
                  "type not taken\n"
                  "key soft1\n"
                  "net refuse offline\n"
                  "answer ok\n"
                  "expect-text Not delivered:\n"
                  "dump " +
                  marked.string() + "\n"),
              "");
    const ScreenDump dump = ReadDump(marked);
    EXPECT_EQ(ColourOf(dump, "\u2714"), "#008000");
    EXPECT_EQ(ColourOf(dump, "\u2718"), "#C00000");
    EXPECT_EQ(ColourOf(dump, "Me :"), "#0000FF") << "the header is as before";
}

// With the setting on, a message from another contact while a conversation is shown counts
// in the strip (and sounds, as every message does); stepping to that conversation shows it
// and the count goes.
TEST_F(ConversationTest, TheStripCountsMessagesWaitingInOtherConversations) {
    Settings([] { WriteMarkWaitingConversations(1); });
    const fs::path waiting = File("waiting.json");
    const fs::path stepped = File("stepped.json");
    ASSERT_EQ(Run(std::string(kLogin) +
                  "net message 281045 hello\n"
                  "tap 35 38\n"
                  "expect-no-text \u2709\n"
                  "dump " +
                  File("opened.json").string() +
                  "\n"
                  "net message 420117 first from Dana\n"
                  "net message 420117 second from Dana\n"
                  "dump " +
                  waiting.string() +
                  "\n"
                  "expect-no-text from Dana\n"
                  "tap 60 36\n"
                  "key right\n"
                  "expect-text second from Dana\n"
                  "dump " +
                  stepped.string() + "\n"),
              "");
    const ScreenDump before = ReadDump(waiting);
    EXPECT_EQ(ColourOf(before, "\u2709 2"), "#FF0000") << "two messages wait";
    EXPECT_EQ(before.sounds.size(), 2u) << "each message sounded";
    const ScreenDump after = ReadDump(stepped);
    EXPECT_EQ(ColourOf(after, "\u2709"), "") << "nothing waits any more";
}

// The title says when the contact types; the contact hears when the user types, pauses
// and sends, unless the user keeps that to themselves.
TEST_F(ConversationTest, TypingIsShownAndToldBothWays) {
    const std::string open = std::string(kLogin) + "net message 420117 hi\ntap 35 38\n";
    ASSERT_EQ(Run(open + "net typing 420117 typing\n"
                         "expect-text Dana (office) is typing...\n"
                         "net typing 420117 stopped\n"
                         "expect-no-text is typing\n"
                         "type abc\n"
                         "net expect-typing 420117 typing\n"
                         "wait 6000\n"
                         "net expect-typing 420117 paused\n"
                         "key soft1\n"
                         "net expect-typing 420117 stopped\n"),
              "");
    Settings([] { WriteSendTyping(0); });
    ASSERT_EQ(Run(open + "type abc\nnet expect-typing 420117 stopped\n"), "");
}

// With times shown, each header starts with the time the message came.
TEST_F(ConversationTest, MessageTimesStartTheHeaders) {
    Settings([] { WriteShowMessageTimes(1); });
    const fs::path timed = File("timed.json");
    ASSERT_EQ(Run(std::string(kLogin) + "net message 420117 hi\ntap 35 38\ndump " + timed.string() +
                  "\n"),
              "");
    const ScreenDump dump = ReadDump(timed);
    const auto isTime = [](const std::string& text) {
        return text.size() >= 5 && text.find_first_not_of(' ', 5) == std::string::npos &&
               std::isdigit(static_cast<unsigned char>(text[0])) &&
               std::isdigit(static_cast<unsigned char>(text[1])) && text[2] == ':' &&
               std::isdigit(static_cast<unsigned char>(text[3])) &&
               std::isdigit(static_cast<unsigned char>(text[4]));
    };
    const auto found = std::find_if(dump.texts.begin(), dump.texts.end(), [&](const DumpText& t) {
        return isTime(t.text) && t.color == "#808080";
    });
    EXPECT_NE(found, dump.texts.end()) << "a grey hh:mm before the header";
}

}  // namespace
}  // namespace nuv::testing
