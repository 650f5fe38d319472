// Exporting and removing histories as a user does, from the viewer's Tools soft key: the
// files written to My Documents are checked byte for byte against the records stored.
#include <string>
#include <vector>

#include "CTLV.h"
#include "CTLVCol.h"
#include "history_files.h"

namespace nuv::testing {
namespace {

std::string Tools(const std::string& item) {
    return "key soft2\nmenu " + item + "\n";
}

// One stored record: its direction flag, its minute after the first message and its text
// bytes as stored (not always valid UTF-8); or a record lost to damage (empty).
struct Record {
    int direction;
    DWORD minute;
    std::string text;
    bool lost = false;
};

std::vector<BYTE> HistoryOf(const std::vector<Record>& records, DWORD countedBeyond) {
    HistoryHeader header;
    header.contactKey = CString(u"281045");
    header.displayName = CString(u"Anna Berg");
    std::vector<BYTE> bytes;
    DWORD id = 0;
    for (const Record& record : records) {
        CTLVCol collection;
        if (!record.lost) {
            const BYTE flags[3] = {static_cast<BYTE>(record.direction), 0, 1};
            collection.push_back(CTLV(kHistoryRecordId, DWORD{++id}));
            collection.push_back(CTLV(kHistoryTime, kFirstMessageTime + record.minute * 60));
            collection.push_back(CTLV(kHistoryFlags, 3, flags));
            collection.push_back(CTLV(kHistoryText, static_cast<WORD>(record.text.size()),
                                      reinterpret_cast<const BYTE*>(record.text.data())));
        }
        const std::vector<BYTE> encoded = EncodeHistoryRecord(collection);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    header.recordCount = static_cast<DWORD>(records.size()) + countedBeyond;
    header.newestId = id;
    header.totalSize = static_cast<DWORD>(bytes.size());
    std::vector<BYTE> file = EncodeHistoryHeader(header);
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

// Received and sent, German and symbols, markup characters, a smiley code, two lines, bytes
// that are not UTF-8, a record lost in the middle, and one the header counts beyond the end.
const std::vector<Record> kRecords = {
    {0, 0, "Hallo, wie geht's? :-)"},
    {1, 1,
     "Gr\xC3\xBC\xC3\x9F"
     "e aus K\xC3\xB6ln \xE2\x80\x93 5 \xE2\x82\xAC <b>&\"x\""},
    {0, 0, "", true},
    {0, 2, "line one\nline two"},
    {1, 3, "caf\xC3\xA9 \xFF ok"},
};

class HistoryExportTest : public HistoryProgramTest {
  protected:
    fs::path Exported(const std::string& name) const { return File("My Documents") / name; }
};

TEST_F(HistoryExportTest, WritesTextAndHtmlByteForByteAndTellsWhatWasSkipped) {
    Store(HistoryOf(kRecords, 1));
    const fs::path notice = File("notice.json");
    ASSERT_EQ(
        RunScript(std::string(kOpenAnnasHistory) + Tools("Export") + "dump " + notice.string() +
                  "\n"
                  "answer ok\n"
                  "button Back\n"
                  "expect-text Menu\n"),
        0);
    EXPECT_EQ(ReadDump(notice).messageBoxText,
              "Exported to \\My Documents as text and HTML. Messages: 4\n"
              "Damaged messages skipped: 2");
    const std::string own = "Me";  // the demo account's own label
    EXPECT_EQ(ReadText(Exported("History 281045.txt")),
              "History with Anna Berg (281045)\r\n\r\n"
              "2026-01-01 09:01:00 UTC, Anna Berg, received:\r\n"
              "Hallo, wie geht's? :-)\r\n\r\n"
              "2026-01-01 09:02:00 UTC, " +
                  own +
                  ", sent:\r\n"
                  "Gr\xC3\xBC\xC3\x9F"
                  "e aus K\xC3\xB6ln \xE2\x80\x93 5 \xE2\x82\xAC <b>&\"x\"\r\n\r\n"
                  "2026-01-01 09:03:00 UTC, Anna Berg, received:\r\n"
                  "line one\nline two\r\n\r\n"
                  "2026-01-01 09:04:00 UTC, " +
                  own +
                  ", sent:\r\n"
                  "caf\xC3\xA9 \xEF\xBF\xBD ok\r\n\r\n");
    EXPECT_EQ(ReadText(Exported("History 281045.html")),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
              "<title>History with Anna Berg (281045)</title>\n</head>\n<body>\n"
              "<h1>History with Anna Berg (281045)</h1>\n"
              "<p class=\"received\"><span class=\"time\">2026-01-01 09:01:00 UTC</span> "
              "<b>Anna Berg</b> <i>received</i><br>\nHallo, wie geht's? :-)</p>\n"
              "<p class=\"sent\"><span class=\"time\">2026-01-01 09:02:00 UTC</span> <b>" +
                  own +
                  "</b> <i>sent</i><br>\n"
                  "Gr\xC3\xBC\xC3\x9F"
                  "e aus K\xC3\xB6ln \xE2\x80\x93 5 \xE2\x82\xAC &lt;b&gt;&amp;&quot;x&quot;</p>\n"
                  "<p class=\"received\"><span class=\"time\">2026-01-01 09:03:00 UTC</span> "
                  "<b>Anna Berg</b> <i>received</i><br>\nline one<br>\nline two</p>\n"
                  "<p class=\"sent\"><span class=\"time\">2026-01-01 09:04:00 UTC</span> <b>" +
                  own +
                  "</b> <i>sent</i><br>\ncaf\xC3\xA9 \xEF\xBF\xBD ok</p>\n"
                  "</body>\n</html>\n");
}

// An export already in My Documents is replaced only when the user says yes; no leaves it
// as it was and writes nothing else.
TEST_F(HistoryExportTest, AsksBeforeReplacingAnEarlierExport) {
    Store(HistoryFileBytes({{false, u"new text"}}));
    fs::create_directories(File("My Documents"));
    std::ofstream(Exported("History 281045.html")) << "kept";
    const fs::path question = File("question.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + Tools("Export") + "dump " +
                        question.string() + "\nanswer no\n"),
              0);
    EXPECT_EQ(ReadDump(question).messageBoxText,
              "History 281045.html already exists in \\My Documents. Replace it?");
    EXPECT_EQ(ReadText(Exported("History 281045.html")), "kept");
    EXPECT_FALSE(fs::exists(Exported("History 281045.txt")));
}

TEST_F(HistoryExportTest, AContactWithoutHistoryExportsNothingAndSaysSo) {
    const fs::path notice = File("notice.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + Tools("Export") + "dump " +
                        notice.string() + "\nanswer ok\n"),
              0);
    EXPECT_EQ(ReadDump(notice).messageBoxText,
              "This history could not be read; nothing was exported.");
    EXPECT_FALSE(fs::exists(Exported("History 281045.txt")));
}

// No leaves the history as it was; yes removes it whole, with nothing left in the history
// folder (not the damaged copies an earlier repair set aside either), and the viewer closes
// over a history that is gone.
TEST_F(HistoryExportTest, RemovesAHistoryOnlyAfterTheUserConfirms) {
    Store(HistoryFileBytes({{false, u"one"}, {true, u"two"}, {false, u"three"}}));
    for (const char* aside : {".bad", ".bad2"}) {
        Store(HistoryFileBytes({{false, u"older"}}), std::string(kAnnaHistory) + aside);
    }
    const fs::path question = File("question.json");
    ASSERT_EQ(RunScript(std::string(kOpenAnnasHistory) + Tools("Remove history") + "dump " +
                        question.string() +
                        "\n"
                        "answer no\n"
                        "expect-text three\n" +
                        Tools("Remove history") +
                        "answer yes\n"
                        "expect-text Menu\n"
                        "key soft2\n"
                        "menu History\n"
                        "expect-no-text three\n"
                        "button Back\n"),
              0);
    EXPECT_EQ(ReadDump(question).messageBoxText,
              "Remove the whole history with Anna Berg (messages: 3) from this device? "
              "This cannot be undone.");
    EXPECT_TRUE(fs::is_empty(ProgramFile("History")));
}

}  // namespace
}  // namespace nuv::testing
