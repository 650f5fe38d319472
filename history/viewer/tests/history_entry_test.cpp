/*
 * Tests DescribeHistoryRecord, which turns one serialised record into a heading, a heading colour
 * and a text. Records are built element by element with the helpers, so each test can drop,
 * shorten or corrupt a single element. The cases check records as they are written, records whose
 * elements are missing, short or not valid UTF-8, and records cut by damage.
 */
#include "HistoryEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "CTime.h"
#include "HistoryFormat.h"

namespace {

const CString kContact(u"Anna Berg");
const CString kOwn(u"Me");
constexpr DWORD kTime = 1700000000;

// Elements are serialised in the order given, so a test controls exactly which elements a record
// has.
CTLVCol Record(std::initializer_list<CTLV> elements) {
    CTLVCol record;
    for (const CTLV& element : elements) {
        record.push_back(element);
    }
    return record;
}

CTLV Bytes(WORD type, const std::string& bytes) {
    // The length comes from the string's size, so a string built with an explicit length keeps
    // bytes that a C string would cut at its first zero.
    return CTLV(type, static_cast<WORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

CString Date() {
    // Each expected heading's date is built with the same CTime formatting, so the tests hold in
    // any locale.
    return u" (" + CTime(kTime).GetShortDateString() + u")";
}

TEST(HistoryEntryTest, WrittenRecordsHeadTheirTextWithSenderAndDate) {
    const BYTE received[3] = {0, 0, 1};
    const BYTE sent[3] = {1, 0, 1};
    const auto fromContact = DescribeHistoryRecord(
        BuildHistoryRecord(1, received, kTime, CString(u"Hi there")).Serialize(), kContact, kOwn);
    ASSERT_TRUE(fromContact.has_value());
    EXPECT_EQ(fromContact->heading, kContact + Date() + u" : ");
    EXPECT_EQ(fromContact->headingColor, 0x0000FFu);
    EXPECT_EQ(fromContact->text, CString(u"Hi there"));

    const auto fromUser = DescribeHistoryRecord(
        BuildHistoryRecord(2, sent, kTime, CString(u"Hello")).Serialize(), kContact, kOwn);
    ASSERT_TRUE(fromUser.has_value());
    EXPECT_EQ(fromUser->heading, kOwn + Date() + u" : ");
    EXPECT_EQ(fromUser->headingColor, 0xFF0000u);
}

TEST(HistoryEntryTest, RecordsTheProgramNeverWritesAreStillShown) {
    const CTLV time(kHistoryTime, kTime);
    const CTLV text = Bytes(kHistoryText, "text");
    struct Case {
        const char* name;
        CTLVCol record;
        CString heading;
        COLORREF color;
        CString body;
    };
    // Every case still describes something. A missing or short element drops only its own part of
    // the result: without a readable time the heading has no date, without text the body is empty,
    // and invalid UTF-8 becomes a replacement character.
    const Case cases[] = {
        {"unknown direction", Record({time, Bytes(kHistoryFlags, "\x07\x00\x01"), text}),
         kContact + Date() + u" : ", 0x808080, u"text"},
        {"no flags", Record({time, text}), kContact + Date() + u" : ", 0x808080, u"text"},
        {"empty flags", Record({time, Bytes(kHistoryFlags, ""), text}), kContact + Date() + u" : ",
         0x808080, u"text"},
        {"no time", Record({Bytes(kHistoryFlags, std::string("\x00\x00\x01", 3)), text}),
         kContact + u" : ", 0x0000FF, u"text"},
        {"short time", Record({Bytes(kHistoryTime, "ab"), Bytes(kHistoryFlags, "\x01"), text}),
         kOwn + u" : ", 0xFF0000, u"text"},
        {"no text", Record({time, Bytes(kHistoryFlags, "\x01")}), kOwn + Date() + u" : ", 0xFF0000,
         u""},
        {"bad UTF-8", Record({time, Bytes(kHistoryFlags, "\x01"), Bytes(kHistoryText, "a\xFFz")}),
         kOwn + Date() + u" : ", 0xFF0000, u"a\uFFFDz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = DescribeHistoryRecord(c.record.Serialize(), kContact, kOwn);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->heading, c.heading);
        EXPECT_EQ(entry->headingColor, c.color);
        EXPECT_EQ(entry->text, c.body);
    }
}

TEST(HistoryEntryTest, RecordLostToDamageShowsNothing) {
    // An empty byte span holds no element, so nothing is described.
    EXPECT_FALSE(DescribeHistoryRecord({}, kContact, kOwn).has_value());
}

// A collection cut inside an element is read up to that element, as the file layer reads it.
TEST(HistoryEntryTest, RecordCutInsideAnElementShowsTheElementsBeforeIt) {
    std::vector<BYTE> bytes = Record({CTLV(kHistoryTime, kTime), Bytes(kHistoryFlags, "\x01"),
                                      Bytes(kHistoryText, "gone")})
                                  .Serialize();
    // Removes the last byte, which lies inside the text element, so only the time and flags
    // elements remain readable.
    bytes.pop_back();
    const auto entry = DescribeHistoryRecord(bytes, kContact, kOwn);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->heading, kOwn + Date() + u" : ");
    EXPECT_EQ(entry->text, CString());
    // Three bytes cannot hold even the first element, so the record is treated as lost.
    EXPECT_FALSE(
        DescribeHistoryRecord(std::vector<BYTE>(bytes.begin(), bytes.begin() + 3), kContact, kOwn)
            .has_value())
        << "not even the first element fits";
}

}  // namespace
