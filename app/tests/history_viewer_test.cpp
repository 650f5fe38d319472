// The history viewer as a user meets it: from the contact list's row menu, over a history
// file that the test writes itself.
#include <string>
#include <vector>

#include "HistoryFormat.h"
#include "history_files.h"

namespace nuv::testing {
namespace {

using HistoryViewerTest = HistoryProgramTest;

TEST_F(HistoryViewerTest, ShowsEachMessageUnderItsHeadingScrolledToTheNewest) {
    Store(HistoryFileBytes({{false, u"Are you coming tonight?"},
                            {true, u"Yes, see you at eight"},
                            {false, u"Great!"}}));
    const fs::path dump = File("history.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + "dump " + dump.string() +
                        "\n"
                        "button Back\n"
                        "expect-no-text Great!\n"
                        "expect-text Menu\n"),
              0);
    // The texts drawn on screen, top to bottom, each with its colour.
    const std::vector<DumpText> lines = ReadDump(dump).texts;
    const auto position = [&](const std::string& text, const std::string& color) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos && lines[i].color == color) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    const int firstHeading = position("Anna Berg (2026-01-01 09:01) : ", "#FF0000");
    const int ownHeading = position(" (2026-01-01 09:02) : ", "#0000FF");
    const int lastHeading = position("Anna Berg (2026-01-01 09:03) : ", "#FF0000");
    ASSERT_GE(firstHeading, 0);
    EXPECT_EQ(position("Are you coming tonight?", "#000000"), firstHeading + 1);
    EXPECT_EQ(ownHeading, firstHeading + 2);
    EXPECT_EQ(position("Yes, see you at eight", "#000000"), ownHeading + 1);
    EXPECT_EQ(lastHeading, ownHeading + 2);
    EXPECT_EQ(position("Great!", "#000000"), lastHeading + 1);
}

TEST_F(HistoryViewerTest, OpensFromTheConversationAndReturnsToIt) {
    Store(HistoryFileBytes({{false, u"Are you coming tonight?"}}));
    EXPECT_EQ(RunScript("net login\n"
                        "wait 500\n"
                        "key down\n"
                        "key enter\n"
                        "type Yes, at eight\n"
                        "key soft1\n"
                        "key soft2\n"
                        "menu History\n"
                        "expect-text Are you coming tonight?\n"
                        // the message just sent is stored and shown under the own label
                        "expect-text Yes, at eight\n"
                        "button Back\n"
                        "expect-no-text Are you coming tonight?\n"
                        "expect-text Send\n"),
              0);
}

TEST_F(HistoryViewerTest, ContactWithoutHistoryShowsAnEmptyListWithTheWaitCursorGone) {
    const fs::path dump = File("empty.json");
    EXPECT_EQ(RunScript(std::string(kOpenAnnasHistory) + "dump " + dump.string() +
                        "\n"
                        "expect-no-text Anna Berg (\n"
                        "expect-text Back\n"
                        // the hardware Back key goes to the list and leaves the viewer open
                        "key back\n"
                        "expect-text Back\n"
                        "expect-no-text Menu\n"
                        "button Back\n"
                        "expect-text Menu\n"),
              0);
    EXPECT_FALSE(ReadDump(dump).waitCursor);
}

TEST_F(HistoryViewerTest, LongHistoryOpensAtTheNewestAndScrollsBack) {
    Store(HistoryFileBytes(NumberedMessages(300)));
    std::string script = std::string(kOpenAnnasHistory) +
                         "expect-text message number 300\n"
                         "expect-no-text message number 1\n";
    // Left pages back; Up and Down move a line.
    for (int i = 0; i < 100; ++i) {
        script += "key left\n";
    }
    script +=
        "expect-text message number 1\nexpect-no-text message number 300\n"
        "key down\nkey down\nkey down\nkey down\nexpect-no-text message number 1\n";
    EXPECT_EQ(RunScript(script), 0);
}

// Paging back to the first message and forward again ends where the viewer opened: the
// newest message just above the soft keys, on the small screen and on the VGA one.
TEST_F(HistoryViewerTest, PagingThroughEverythingEndsAtTheNewestAboveTheSoftKeys) {
    Store(HistoryFileBytes(NumberedMessages(300)));
    for (const bool vga : {false, true}) {
        SCOPED_TRACE(vga ? "vga" : "qvga");
        const fs::path opened = File("opened.json");
        const fs::path back = File("back.json");
        std::string script = std::string(kOpenAnnasHistory) + "dump " + opened.string() + "\n";
        for (int i = 0; i < 100; ++i) {
            script += "key left\n";
        }
        script += "expect-text message number 1\nexpect-no-text message number 300\n";
        for (int i = 0; i < 100; ++i) {
            script += "key right\n";
        }
        script += "dump " + back.string() + "\n";
        ASSERT_EQ(RunScript(script, vga ? Options{"--vga"} : Options{}), 0);
        const int line = vga ? 34 : 17;
        for (const fs::path& dump : {opened, back}) {
            SCOPED_TRACE(dump.filename().string());
            const ScreenDump shown = ReadDump(dump);
            const DumpText* newest = shown.FirstText("message number 300");
            const DumpText* softKey = shown.FirstText("Back");
            ASSERT_TRUE(newest && softKey);
            EXPECT_LE(newest->rect.bottom, softKey->rect.top);
            EXPECT_GT(newest->rect.bottom, softKey->rect.top - 2 * line)
                << "it ends at the list's bottom";
        }
    }
}

TEST_F(HistoryViewerTest, DamagedHistoryShowsWhatCameBeforeTheDamageAndStaysUntouched) {
    std::vector<BYTE> bytes =
        HistoryFileBytes({{false, u"first"}, {true, u"second"}, {false, u"third"}});
    // The third record's length now points past the end of the file, and the header
    // counts one record more than the file holds.
    bytes.resize(bytes.size() - 3);
    bytes[kHistoryFixedHeaderSize - 10 + 3] = 4;
    Store(bytes);
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + "expect-text first\n"
                                                         "expect-text second\n"
                                                         "expect-no-text third\n"
                                                         "button Back\n"
                                                         "expect-text Menu\n"),
              0);
    const std::string after = ReadText(ProgramFile(kAnnaHistory));
    EXPECT_EQ(std::vector<BYTE>(after.begin(), after.end()), bytes);
}

}  // namespace
}  // namespace nuv::testing
