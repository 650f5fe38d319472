/*
 * Tests HistoryMessages against history files built in memory: a real encoded header followed by
 * encoded records whose directions alternate. The tests check the items Make builds, that
 * Outline's per-element lengths and fonts match them, how a mark splits a message's text into
 * three elements and is undone, and that records the header counts but the file lacks or cuts off
 * are dropped from the count.
 */
#include "HistoryMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CTime.h"
#include "HistoryEntry.h"
#include "HistoryFormat.h"

namespace {

const CString kContact(u"Anna Berg");
const CString kOwn(u"Me");
constexpr DWORD kTime = 1700000000;

// Only the height is set, so the tests can tell, by its -14 height, that an element uses the font
// that was passed in.
LOGFONTW Font() {
    LOGFONTW font{};
    font.lfHeight = -14;
    return font;
}

// A history file of `texts`, received and sent in turn, whose header counts `extra`
// records more than it holds.
std::shared_ptr<HistoryBytes> History(const std::vector<std::u16string>& texts, DWORD extra = 0) {
    HistoryHeader header;
    header.contactKey = CString(u"281045");
    header.displayName = kContact;
    // The header may claim more records than follow it, to imitate a file whose last records were
    // lost.
    header.recordCount = static_cast<DWORD>(texts.size()) + extra;
    auto history = std::make_shared<HistoryBytes>();
    const std::vector<BYTE> headerBytes = EncodeHistoryHeader(header);
    history->file.assign(headerBytes.begin(), headerBytes.end());
    // Records start directly after the encoded header, as a file read from disk would lay them
    // out.
    history->recordsStart = history->file.size();
    history->recordCount = header.recordCount;
    DWORD id = 0;
    for (const std::u16string& text : texts) {
        const std::vector<BYTE> record = EncodeHistoryRecord(
            BuildHistoryRecord(id, id % 2 == 0 ? kReceivedMessageFlags : kSentMessageFlags,
                               kTime + id, CString(text)));
        history->file.insert(history->file.end(), record.begin(), record.end());
        ++id;
    }
    return history;
}

TEST(HistoryMessagesTest, MakesEachRecordsHeadingAndTextAsTheListShowsThem) {
    const HistoryMessages messages(History({u"Hi there", u"Hello"}), kContact, kOwn, Font());
    ASSERT_EQ(messages.GetCount(), 2);
    const CLVItem received = messages.Make(0);
    ASSERT_EQ(received.GetElementCount(), 2);
    EXPECT_EQ(received.GetGap(), 1);
    EXPECT_EQ(received.GetElement(0).items.GetText(),
              kContact + u" (" + CTime(kTime).GetShortDateString() + u") : ");
    EXPECT_EQ(received.GetElement(0).color, kReceivedHeadingColor);
    EXPECT_EQ(received.GetElement(1).items.GetText(), CString(u"Hi there"));
    EXPECT_EQ(received.GetElement(1).color, 0u);
    EXPECT_EQ(received.GetElement(1).font.lfHeight, -14);
    for (int element = 0; element < 2; ++element) {
        EXPECT_EQ(received.GetElement(element).newLine, 1);
        EXPECT_EQ(received.GetElement(element).wrap, 1);
    }
    const CLVItem sent = messages.Make(1);
    EXPECT_EQ(sent.GetElement(0).color, kSentHeadingColor);
    EXPECT_EQ(sent.GetElement(1).items.GetText(), CString(u"Hello"));
}

// The outline is what the list estimates heights from before a message is made.
TEST(HistoryMessagesTest, OutlinesGiveTheLengthsOfTheMessagesMade) {
    // An empty text, ASCII, two-byte letters, and three-byte characters such as "€" and "✓" make
    // the UTF-8 byte counts differ from the character counts that the outline must report.
    const std::vector<std::u16string> texts = {u"", u"short", u"Grüße aus Köln, привет из Москвы",
                                               u"€uro and ✓ check marks, ok"};
    const HistoryMessages messages(History(texts), kContact, kOwn, Font());
    ASSERT_EQ(messages.GetCount(), static_cast<int>(texts.size()));
    for (int index = 0; index < messages.GetCount(); ++index) {
        SCOPED_TRACE(index);
        const CLVItemOutline outline = messages.Outline(index);
        const CLVItem made = messages.Make(index);
        ASSERT_EQ(outline.elementCount, made.GetElementCount());
        for (int element = 0; element < outline.elementCount; ++element) {
            // The list sizes an item from its outline before making it, so each length must equal
            // the item's character count, including 0 for an empty text.
            EXPECT_EQ(outline.elements[element].length, made.GetElement(element).items.GetCount());
            EXPECT_EQ(outline.elements[element].font->lfHeight, -14);
        }
    }
}

// A match is marked inside its message: the words found in bold and green between the text
// before and after them, all on the message's lines.
TEST(HistoryMessagesTest, MarkedMatchStandsOutBetweenTheTextAroundIt) {
    HistoryMessages messages(History({u"Grüße aus Köln!", u"other"}), kContact, kOwn, Font());
    // "Grüße aus " is 12 bytes in UTF-8 (ü and ß take two each), and "Köln" is 5 bytes because ö
    // takes two. In characters these parts are 10 and 4.
    messages.Mark(0, HistoryMatch{12, 5});  // "Köln" in UTF-8
    const CLVItem marked = messages.Make(0);
    ASSERT_EQ(marked.GetElementCount(), 4);
    const CLVItemOutline outline = messages.Outline(0);
    ASSERT_EQ(outline.elementCount, 4);
    const struct {
        const char16_t* text;
        COLORREF color;
        int newLine;
        LONG weight;
    } expected[] = {{u"Grüße aus ", 0, 1, 0}, {u"Köln", kMatchColor, 0, FW_BOLD}, {u"!", 0, 0, 0}};
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part);
        const CLVItemElement& element = marked.GetElement(part + 1);
        EXPECT_EQ(element.items.GetText(), CString(expected[part].text));
        EXPECT_EQ(element.color, expected[part].color);
        EXPECT_EQ(element.newLine, expected[part].newLine);
        EXPECT_EQ(element.font.lfWeight, expected[part].weight);
        // The outline's lengths for the three parts must match the decoded characters, even though
        // the mark was given in bytes.
        EXPECT_EQ(outline.elements[part + 1].length, element.items.GetCount());
        EXPECT_EQ(outline.elements[part + 1].font->lfWeight, expected[part].weight);
    }
    // Only the marked index gets four elements; other messages keep the plain heading-and-text
    // form.
    EXPECT_EQ(messages.Make(1).GetElementCount(), 2);
    messages.Unmark();
    EXPECT_EQ(messages.Make(0).GetElementCount(), 2);
    EXPECT_EQ(messages.Outline(0).elementCount, 2);
}

// Records the header counts but the file does not hold have nothing to show.
TEST(HistoryMessagesTest, RecordsLostToDamageAreLeftOut) {
    std::shared_ptr<HistoryBytes> history = History({u"first", u"second", u"third"}, 2);
    // Cutting two bytes leaves the third record incomplete. With the two extra records the header
    // counts, five are claimed, and only two can be shown.
    history->file.resize(history->file.size() - 2);  // the third record is cut
    const HistoryMessages messages(std::move(history), kContact, kOwn, Font());
    ASSERT_EQ(messages.GetCount(), 2);
    EXPECT_EQ(messages.Make(1).GetElement(1).items.GetText(), CString(u"second"));
    // A history with no bytes at all gives an empty list rather than failing.
    EXPECT_EQ(HistoryMessages(std::make_shared<HistoryBytes>(), kContact, kOwn, Font()).GetCount(),
              0);
}

}  // namespace
