/*
 * Checks how FindHistoryRecordParts reads the flags, time and text of a serialized record. It is
 * tried on records built the way the program writes them, on hand-made records with odd or
 * repeated elements, and on records cut short. The helpers build each record from CTLV elements.
 * Element puts raw bytes under a type, Serialized joins elements in the order given, and Text
 * turns the found text span into a string, or nullopt when there is none. The last test ties
 * HistoryRecordHoldsAnything to the empty flag of the parts.
 */
#include "HistoryRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HistoryFile.h"

namespace {

using Bytes = std::vector<BYTE>;
// A fixed stamp that is compared back after one trip through a record.
constexpr DWORD kTime = 1700000000;

CTLV Element(WORD type, const std::string& bytes) {
    // The element's length is the string's byte count cast to WORD, so every element here stays
    // short.
    return CTLV(type, static_cast<WORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

Bytes Serialized(std::initializer_list<CTLV> elements) {
    CTLVCol record;
    for (const CTLV& element : elements) {
        record.push_back(element);
    }
    return record.Serialize();
}

std::optional<std::string> Text(const HistoryRecordParts& parts) {
    if (!parts.text) {
        return std::nullopt;
    }
    return std::string(parts.text->begin(), parts.text->end());
}

TEST(HistoryRecordTest, WrittenRecordsGiveDirectionTimeAndText) {
    struct Case {
        const BYTE* flags;
        int direction;
    };
    // Received flags read as direction 0 and sent flags as 1. The text goes in as UTF-16 and comes
    // out as UTF-8, so é becomes C3 A9.
    for (const Case& c : {Case{kReceivedMessageFlags, 0}, Case{kSentMessageFlags, 1}}) {
        const Bytes record =
            BuildHistoryRecord(7, c.flags, kTime, CString(u"Hi \u00e9")).Serialize();
        const HistoryRecordParts parts = FindHistoryRecordParts(record);
        EXPECT_FALSE(parts.empty);
        EXPECT_EQ(parts.Direction(), c.direction);
        EXPECT_EQ(parts.UnixTime(), kTime);
        EXPECT_EQ(Text(parts), "Hi \xC3\xA9");
    }
}

// Records the program never writes: each part is read on its own, the first of a type counts.
TEST(HistoryRecordTest, EachPartIsReadOnItsOwn) {
    // A four-byte time element. Only that length is read as a time, as the cases with three and
    // five bytes show.
    const CTLV time(kHistoryTime, DWORD{0x01020304});
    struct Case {
        const char* name;
        Bytes record;
        int direction;
        std::optional<DWORD> unixTime;
        std::optional<std::string> text;
    };
    // Direction is -1 when no flags element gives a first byte, and an empty flags element gives
    // -1 too. Any other first byte, such as 7, comes back as it is, and the flags may be one, two
    // or three bytes long.
    const Case cases[] = {
        {"no flags", Serialized({time, Element(kHistoryText, "a")}), -1, 0x01020304, "a"},
        {"empty flags", Serialized({Element(kHistoryFlags, "")}), -1, std::nullopt, std::nullopt},
        {"unknown direction", Serialized({Element(kHistoryFlags, "\x07")}), 7, std::nullopt,
         std::nullopt},
        {"short time", Serialized({Element(kHistoryTime, "abc")}), -1, std::nullopt, std::nullopt},
        {"long time", Serialized({Element(kHistoryTime, "abcde")}), -1, std::nullopt, std::nullopt},
        {"empty text", Serialized({Element(kHistoryText, "")}), -1, std::nullopt, ""},
        {"first of a type counts",
         Serialized({Element(kHistoryText, "first"), Element(kHistoryFlags, "\x01"),
                     Element(kHistoryText, "second"),
                     Element(kHistoryFlags, std::string(1, '\0'))}),
         1, std::nullopt, "first"},
        {"other types skipped", Serialized({Element(9, "x"), time, Element(kHistoryRecordId, "x")}),
         -1, 0x01020304, std::nullopt},
        // as the program writes a record, but for one thing
        {"another element after the text",
         Serialized({CTLV(kHistoryRecordId, DWORD{1}), time, Element(kHistoryFlags, "\x01\0\0"),
                     Element(kHistoryText, "first"), Element(kHistoryText, "second")}),
         1, 0x01020304, "first"},
        {"flags of another length",
         Serialized({CTLV(kHistoryRecordId, DWORD{1}), time, Element(kHistoryFlags, "\x01\0"),
                     Element(kHistoryText, "text")}),
         1, 0x01020304, "text"},
    };
    // Every case keeps at least one whole element, so none of them reads as empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRecordParts parts = FindHistoryRecordParts(c.record);
        EXPECT_FALSE(parts.empty);
        EXPECT_EQ(parts.Direction(), c.direction);
        EXPECT_EQ(parts.UnixTime(), c.unixTime);
        EXPECT_EQ(Text(parts), c.text);
    }
}

// A record lost to damage, or cut inside an element, gives what lies before the cut.
TEST(HistoryRecordTest, CutRecordGivesTheElementsBeforeTheCut) {
    Bytes record = Serialized(
        {CTLV(kHistoryTime, kTime), Element(kHistoryFlags, "\x01"), Element(kHistoryText, "gone")});
    // Dropping the last byte cuts the text element. The time and flags before it are still found,
    // but the text is not.
    record.pop_back();
    const HistoryRecordParts cut = FindHistoryRecordParts(record);
    EXPECT_FALSE(cut.empty);
    EXPECT_EQ(cut.UnixTime(), kTime);
    EXPECT_EQ(cut.Direction(), 1);
    EXPECT_FALSE(cut.text.has_value());

    // A record built as the program writes it and cut the same way reads the same way, whatever
    // order its elements are written in.
    Bytes written = BuildHistoryRecord(7, kSentMessageFlags, kTime, CString(u"gone")).Serialize();
    written.pop_back();
    const HistoryRecordParts cutWritten = FindHistoryRecordParts(written);
    EXPECT_EQ(cutWritten.UnixTime(), kTime);
    EXPECT_EQ(cutWritten.Direction(), 1);
    EXPECT_FALSE(cutWritten.text.has_value());

    // Seven bytes stop inside the first element, the time, so no element is whole and the parts
    // are empty.
    EXPECT_TRUE(FindHistoryRecordParts(Bytes(record.begin(), record.begin() + 7)).empty)
        << "not even the first element fits";
    EXPECT_TRUE(FindHistoryRecordParts({}).empty);
}

// The quick check a reader makes of every record agrees with the parts found in it.
TEST(HistoryRecordTest, HoldingAnythingIsHavingAFirstElement) {
    // A whole time element followed by a text element. Each cut case below takes a prefix of it.
    const Bytes whole = Serialized({CTLV(kHistoryTime, kTime), Element(kHistoryText, "gone")});
    const struct {
        const char* name;
        Bytes record;
        bool holds;
    } cases[] = {
        {"a whole record", whole, true},
        {"cut in its last element", Bytes(whole.begin(), whole.end() - 1), true},
        {"an empty first element alone", Serialized({Element(kHistoryText, "")}), true},
        {"cut in its first element", Bytes(whole.begin(), whole.begin() + 7), false},
        {"shorter than an element's header", Bytes(whole.begin(), whole.begin() + 3), false},
        {"no bytes", {}, false},
    };
    // The two checks must agree on every case: a record holds anything exactly when its first
    // element is whole, even an empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HistoryRecordHoldsAnything(c.record), c.holds);
        EXPECT_EQ(FindHistoryRecordParts(c.record).empty, !c.holds);
    }
}

}  // namespace
