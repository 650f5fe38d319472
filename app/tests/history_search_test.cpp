// Searching every history from the main menu as a user does: the words typed once, the
// messages that hold them listed newest first across contacts, one of them picked.
#include <algorithm>
#include <string>
#include <vector>

#include "history_files.h"

namespace nuv::testing {
namespace {

constexpr char kBenHistory[] = "History/1_281046.hlg";

class HistorySearchTest : public HistoryProgramTest {
  protected:
    // Writes both histories before each test. The first has two matches, its first and fourth
    // messages, one of them in capitals and without the umlaut. The second history, stored with
    // its own key and name under kBenHistory, has one match as its second message. Three matches
    // in all is what the result count lines expect.
    void SetUp() override {
        HistoryProgramTest::SetUp();
        // Each history's messages are a minute apart from 09:01 on.
        Store(HistoryFileBytes({{false, u"Grüße aus Köln"},
                                {true, u"nice"},
                                {false, u"no match here"},
                                {true, u"back from KOLN tomorrow"}}));
        Store(HistoryFileBytes({{false, u"hi"}, {false, u"Der Dom in Köln ist groß"}},
                               CString(u"281046"), CString(u"Ben Carter")),
              kBenHistory);
    }
};

TEST_F(HistorySearchTest, ListsMatchesOfEveryContactNewestFirstAndOpensThePickedOne) {
    for (const bool vga : {false, true}) {
        SCOPED_TRACE(vga ? "vga" : "qvga");
        const fs::path results = File("results.json");
        const fs::path opened = File("opened.json");
        // The results list must stay as it was after the picked history is closed with Back. A
        // second Back then returns to the main menu.
        ASSERT_EQ(RunScript("key soft1\n"
                            "menu Search history\n"
                            "type köln\n"
                            "key soft1\n"
                            "expect-text Matches: 3 (\n"
                            "dump " +
                                results.string() +
                                "\n"
                                "tap-text Ben Carter (2026-01-01 09:02)\n"
                                "dump " +
                                opened.string() +
                                "\n"
                                "button Back\n"
                                "expect-text Matches: 3 (\n"
                                "button Back\n"
                                "expect-text Menu\n",
                            vga ? Options{"--vga"} : Options{}),
                  0);
        // The dump's texts come in the order drawn on screen, top to bottom.
        std::vector<std::string> lines;
        for (const DumpText& text : ReadDump(results).texts) {
            lines.push_back(text.text);
        }
        const std::vector<std::string> expected = {
            "Anna Berg (2026-01-01 09:04)",  "back from KOLN tomorrow",
            "Ben Carter (2026-01-01 09:02)", "Der Dom in Köln ist groß",
            "Anna Berg (2026-01-01 09:01)",  "Grüße aus Köln"};
        // Each search starts where the previous line was found. So the expected lines must appear
        // in this order, newest first, though other texts may come between them. Newest first
        // means the first history's fourth message, then the second history's second, then the
        // first history's first.
        auto at = lines.begin();
        for (const std::string& line : expected) {
            at = std::find(at, lines.end(), line);
            EXPECT_NE(at, lines.end()) << line << " in its place";
        }
        // Only the matched word is drawn in the match colour, not the whole message, so the marked
        // text must be exactly the word as stored.
        std::string marked;
        for (const DumpText& text : ReadDump(opened).texts) {
            if (text.color == "#008000") {
                marked += text.text;
            }
        }
        EXPECT_EQ(marked, "Köln");
    }
}

// Without matches the list shows a count of 0 and no message headings, and Back still leads home.
TEST_F(HistorySearchTest, WordsFoundNowhereLeaveAnEmptyListThatSaysSo) {
    EXPECT_EQ(RunScript("key soft1\n"
                        "menu Search history\n"
                        "type Hamburg\n"
                        "key soft1\n"
                        "expect-text Matches: 0 (\n"
                        "expect-no-text Anna Berg (\n"
                        "button Back\n"
                        "expect-text Menu\n"),
              0);
}

}  // namespace
}  // namespace nuv::testing
