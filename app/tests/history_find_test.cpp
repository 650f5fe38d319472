// Finding words in the history viewer as a user does: Tools, Find..., the words typed, then
// older and newer matches, over a long history.
#include <string>
#include <vector>

#include "history_files.h"

namespace nuv::testing {
namespace {

constexpr char kMatchColor[] = "#008000";

// 300 numbered messages; three of them greet from Cologne, written each time otherwise.
std::vector<StoredMessage> LongHistoryWithGreetings() {
    std::vector<StoredMessage> messages = NumberedMessages(300);
    messages[39].text = u"Grüße aus Köln, message 40";
    messages[139].text = u"GRÜSSE AUS KÖLN, message 140";
    messages[239].text = u"Viele Grüsse aus Koln, message 240";
    return messages;
}

std::string Tools(const std::string& item) {
    return "key soft2\nmenu " + item + "\n";
}

class HistoryFindTest : public HistoryProgramTest {
  protected:
    // The strings on screen in the match colour, and the heading nearest above them.
    struct Shown {
        std::string marked;
        std::string heading;
    };
    Shown ShownIn(const fs::path& dump) {
        Shown shown;
        std::string lastHeading;
        for (const DumpText& text : ReadDump(dump).texts) {
            if (text.color == kMatchColor) {
                shown.marked += text.text;
                shown.heading = lastHeading;
            } else if (text.text.find("(2026-") != std::string::npos) {
                lastHeading = text.text;
            }
        }
        return shown;
    }
};

TEST_F(HistoryFindTest, JumpsToTheNewestMatchThenOlderAndNewerOnesMarked) {
    Store(HistoryFileBytes(LongHistoryWithGreetings()));
    for (const bool vga : {false, true}) {
        SCOPED_TRACE(vga ? "vga" : "qvga");
        const std::vector<fs::path> dumps = {File("240.json"), File("140.json"), File("40.json"),
                                             File("back140.json")};
        const std::string script = std::string(kOpenAnnasHistory) + Tools("Find...") +
                                   "type grusse aus koln\n"
                                   "key soft1\n"
                                   "dump " +
                                   dumps[0].string() + "\n" + Tools("Older match") + "dump " +
                                   dumps[1].string() + "\n" + Tools("Older match") + "dump " +
                                   dumps[2].string() + "\n" + Tools("Older match") + "dump " +
                                   File("none.json").string() + "\nanswer ok\n" +
                                   Tools("Newer match") + "dump " + dumps[3].string() + "\n" +
                                   // the search line offers the words again
                                   Tools("Find...") +
                                   "expect-text grusse aus koln\nkey soft2\nbutton Back\n"
                                   "expect-text Menu\n";
        ASSERT_EQ(RunScript(script, vga ? Options{"--vga"} : Options{}), 0);
        EXPECT_EQ(ReadDump(File("none.json")).messageBoxText,
                  "No older message contains \"grusse aus koln\".");
        // Message n was stored at 09:00 plus n minutes.
        const struct {
            std::string marked;
            std::string time;
        } expected[] = {{"Grüsse aus Koln", "(2026-01-01 13:00)"},
                        {"GRÜSSE AUS KÖLN", "(2026-01-01 11:20)"},
                        {"Grüße aus Köln", "(2026-01-01 09:40)"},
                        {"GRÜSSE AUS KÖLN", "(2026-01-01 11:20)"}};
        for (std::size_t step = 0; step < dumps.size(); ++step) {
            SCOPED_TRACE(dumps[step].filename().string());
            const Shown shown = ShownIn(dumps[step]);
            EXPECT_EQ(shown.marked, expected[step].marked);
            EXPECT_NE(shown.heading.find(expected[step].time), std::string::npos) << shown.heading;
        }
    }
}

// A history longer than the viewer estimates at once: found right after opening, before
// the viewer was idle, one of its oldest messages is shown and marked where it belongs.
TEST_F(HistoryFindTest, AnOldMatchInALongHistoryIsShownRightAfterOpening) {
    std::vector<StoredMessage> messages = NumberedMessages(6000);
    messages[2].text = u"Grüße aus Köln, message 3";
    Store(HistoryFileBytes(messages));
    const fs::path found = File("found.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + Tools("Find...") +
                        "type grusse aus koln\n"
                        "key soft1\n"
                        "dump " +
                        found.string() +
                        "\n"
                        "button Back\n"
                        "expect-text Menu\n"),
              0);
    const Shown shown = ShownIn(found);
    EXPECT_EQ(shown.marked, "Grüße aus Köln");
    EXPECT_NE(shown.heading.find("(2026-01-01 09:03)"), std::string::npos) << shown.heading;
}

TEST_F(HistoryFindTest, WordsNowhereInTheHistoryAreSaidNotFoundWithTheDamageCounted) {
    std::vector<BYTE> bytes = HistoryFileBytes({{false, u"first"}, {true, u"second"}});
    bytes[kHistoryFixedHeaderSize - 10 + 3] = 3;  // the header counts a record never written
    Store(bytes);
    const fs::path notice = File("notice.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + Tools("Find...") +
                        "type third\n"
                        "key soft1\n"
                        "dump " +
                        notice.string() +
                        "\n"
                        "answer ok\n"
                        // nothing is marked, and the viewer stays at the newest message
                        "expect-text second\n"
                        "button Back\n"
                        "expect-text Menu\n"),
              0);
    EXPECT_EQ(ReadDump(notice).messageBoxText,
              "No message contains \"third\".\n"
              "Damaged messages skipped: 1");
}

}  // namespace
}  // namespace nuv::testing
