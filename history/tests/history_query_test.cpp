#include "HistoryQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "HistoryFinder.h"
#include "HistoryFormat.h"
#include "HistorySearch.h"

namespace {

std::span<const BYTE> Bytes(const std::string& utf8) {
    return {reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()};
}

TEST(HistoryQueryTest, LettersMatchWithoutCaseOrAccents) {
    struct Case {
        const char16_t* query;
        const char* text;
        std::optional<HistoryMatch> match;
    };
    const Case cases[] = {
        {u"meeting", "The MEETING moved", HistoryMatch{4, 7}},
        {u"muller", "Frau M\xC3\xBCller kommt", HistoryMatch{5, 7}},
        // German written without the dots, both ways; the earlier place is the match
        {u"M\u00dcLLER", "bei mueller und M\xC3\xBCller", HistoryMatch{4, 7}},
        {u"mueller", "Frau M\xC3\xBCller kommt", HistoryMatch{5, 7}},
        {u"gruesse",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         HistoryMatch{0, 7}},
        {u"Gr\u00f6\u00dfe", "GROESSE 40", HistoryMatch{0, 7}},
        {u"muerte", "M\xC3\xBCller", std::nullopt},
        {u"strasse",
         "Hauptstra\xC3\x9F"
         "e 5",
         HistoryMatch{5, 7}},
        {u"stra\u00dfe", "STRASSE", HistoryMatch{0, 7}},
        {u"cafe", "un caf\xC3\xA9 noir", HistoryMatch{3, 5}},
        {u"caf\u00e9", "CAFE\xCC\x81", HistoryMatch{0, 4}},  // e and a combining acute
        {u"\u00e6", "\xC3\x86on", HistoryMatch{0, 2}},
        {u"  see you  ", "see you at 8", HistoryMatch{0, 7}},
        {u":-)", "fine :-) thanks", HistoryMatch{5, 3}},
        {u"\u00df", "ss", HistoryMatch{0, 2}},
        {u"s",
         "Stra\xC3\x9F"
         "e",
         HistoryMatch{0, 1}},
        {u"meeting", "meetin", std::nullopt},
        {u"a", "\xC3\x9F", std::nullopt},
        // bytes that are not UTF-8 never match, the letters around them still do
        {u"ab",
         "a\xFF"
         "b",
         std::nullopt},
        {u"b",
         "a\xFF"
         "b",
         HistoryMatch{2, 1}},
        {u"\u20ac", "costs 5 \xE2\x82\xAC", HistoryMatch{8, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.query).ToUTF8() + " in " + c.text);
        const HistoryQuery query{CString(c.query)};
        const std::optional<HistoryMatch> found = query.FindIn(Bytes(c.text));
        ASSERT_EQ(found.has_value(), c.match.has_value());
        EXPECT_EQ(query.IsIn(Bytes(c.text)), c.match.has_value());
        if (found) {
            EXPECT_EQ(found->offset, c.match->offset);
            EXPECT_EQ(found->length, c.match->length);
        }
    }
}

// Long runs of ASCII are folded eight bytes at a time: every character next to the letters'
// edges ('@', '[', '`', '{') must come out as it went in, wherever it lies in a run.
TEST(HistoryQueryTest, EveryAsciiCharacterFoldsAsItDoesAlone) {
    std::string ascii;
    std::string expected;
    for (int byte = 1; byte < 0x80; ++byte) {
        ascii += static_cast<char>(byte);
        expected += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    }
    for (const std::string& around : {std::string(), std::string("\xC3\x9C")}) {
        for (std::size_t shift = 0; shift < 8; ++shift) {
            const std::string text = ascii.substr(shift) + around + ascii.substr(0, shift);
            std::string folded;
            FoldForSearch(Bytes(text), folded);
            const std::string middle = around.empty() ? "" : "u";
            EXPECT_EQ(folded, expected.substr(shift) + middle + expected.substr(0, shift))
                << "shifted by " << shift;
        }
    }
}

TEST(HistoryQueryTest, QueryOfSpacesOrMarksFindsNothing) {
    for (const char16_t* text : {u"", u"   ", u"\u0301"}) {
        const HistoryQuery query{CString(text)};
        EXPECT_TRUE(query.IsEmpty());
        EXPECT_FALSE(query.IsIn(Bytes("anything at all")));
    }
}

// FindHolders gives `expected`, which are the texts IsIn finds the query in, each alone.
void ExpectHoldersFoundAsEachAlone(const char16_t* text,
                                   std::span<const std::span<const BYTE>> texts,
                                   const std::vector<std::size_t>& expected) {
    SCOPED_TRACE(CString(text).ToUTF8());
    const HistoryQuery query{CString(text)};
    std::vector<std::size_t> holders;
    query.FindHolders(texts, holders);
    EXPECT_EQ(holders, expected);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(query.IsIn(texts[i]),
                  std::find(holders.begin(), holders.end(), i) != holders.end());
    }
}

// Texts are searched together in one buffer: each must be found as it would be alone, and
// a query must never be found across the end of one text into the next.
TEST(HistoryQueryTest, TextsSearchedTogetherAreFoundAsEachAlone) {
    struct Case {
        const char16_t* query;
        std::vector<std::string> texts;
        std::vector<std::size_t> holders;
    };
    const std::vector<Case> cases = {
        {u"lunch", {"lun", "ch", "LUNCH", "", "x lunch", "\xFF", "Lunch lunch"}, {2, 4, 6}},
        // found by the letters' fold in one text and by the spelled one in another
        {u"mueller", {"M\xC3\xBCller", "mu", "eller", "MUELLER"}, {0, 3}},
        {u"caf\u00e9", {"caf", "\xC3\xA9", "CAFE\xCC\x81"}, {2}},
        {u"  ", {"a  b"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::span<const BYTE>> texts;
        for (const std::string& text : c.texts) {
            texts.push_back(Bytes(text));
        }
        ExpectHoldersFoundAsEachAlone(c.query, texts, c.holders);
    }
}

// Texts that lie one after the other in one block, as a file's messages do, with other bytes
// between them: a query in those bytes, or one running from a text into them or into the
// next text, is no match.
TEST(HistoryQueryTest, TextsLyingInOneBlockAreFoundAsEachAlone) {
    struct Piece {
        std::string before;  // bytes between the texts
        std::string text;
    };
    struct Case {
        const char16_t* query;
        std::vector<Piece> pieces;
        std::vector<std::size_t> holders;
    };
    const std::string longText =
        "A message well past sixteen bytes, so that it is read a block at a time: LuNcH";
    const std::vector<Case> cases = {
        {u"lunch",
         {{"lunch", "xx"},
          {"", "LUN"},
          {"", "CH"},
          {"\xF1\x01", longText},
          {"\x02", "lunc"},
          {"h", "lunchlunch"},
          {"", "Lunch at the end"}},
         {3, 5, 6}},
        {u"mueller",
         {{"", "Herr MUELLER"}, {"", "M\xC3\xBCller"}, {"mueller", ""}, {"\x80", "mueller"}},
         {0, 1, 3}},
        {u"a", {{"a", "b"}, {"", "B A"}, {"", ""}, {"AAAA", "bbbbbbbbbbbbbbbbbbbbbbbbba"}}, {1, 3}},
        {u"\u00fcber",
         {{"", "UBER"},
          {"",
           "\xC3\x9C"
           "ber"},
          {"", "ueber"},
          {"", "Uber-"}},
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::string block;
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (const Piece& piece : c.pieces) {
            block += piece.before;
            places.emplace_back(block.size(), piece.text.size());
            block += piece.text;
        }
        const std::span<const BYTE> bytes = Bytes(block);
        std::vector<std::span<const BYTE>> texts;
        for (const auto& [offset, size] : places) {
            texts.push_back(bytes.subspan(offset, size));
        }
        ExpectHoldersFoundAsEachAlone(c.query, texts, c.holders);
    }
}

HistoryBytes History(const std::vector<std::u16string>& texts, std::size_t cutBytes = 0,
                     DWORD extraCount = 0) {
    HistoryHeader header;
    header.contactKey = CString(u"1");
    header.displayName = CString(u"A");
    std::vector<BYTE> records;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::vector<BYTE> record = EncodeHistoryRecord(BuildHistoryRecord(
            static_cast<DWORD>(i + 1), kReceivedMessageFlags, 1700000000, CString(texts[i])));
        records.insert(records.end(), record.begin(), record.end());
    }
    header.recordCount = static_cast<DWORD>(texts.size()) + extraCount;
    header.totalSize = static_cast<DWORD>(records.size());
    HistoryBytes history;
    const std::vector<BYTE> headerBytes = EncodeHistoryHeader(header);
    history.file.assign(headerBytes.begin(), headerBytes.end());
    history.recordsStart = history.file.size();
    history.recordCount = header.recordCount;
    history.file.insert(history.file.end(), records.begin(), records.end() - cutBytes);
    return history;
}

TEST(HistoryFinderTest, MovesFromMatchToMatchBothWays) {
    const HistoryBytes history = History({u"lunch at one", u"no", u"Lunch?", u"later", u"LUNCH"});
    const HistoryFinder finder(history);
    const HistoryQuery lunch{CString(u"lunch")};
    EXPECT_EQ(finder.FindOlder(lunch, finder.GetMessageCount()), 4);
    EXPECT_EQ(finder.FindOlder(lunch, 4), 2);
    EXPECT_EQ(finder.FindOlder(lunch, 2), 0);
    EXPECT_EQ(finder.FindOlder(lunch, 0), std::nullopt);
    EXPECT_EQ(finder.FindNewer(lunch, 0), 2);
    EXPECT_EQ(finder.FindNewer(lunch, 2), 4);
    EXPECT_EQ(finder.FindNewer(lunch, 4), std::nullopt);
    EXPECT_EQ(finder.FindOlder(HistoryQuery(CString(u"dinner")), 5), std::nullopt);
}

// A long history is searched a batch of messages at a time: matches on either side of a
// batch's edge are each found, both ways.
TEST(HistoryFinderTest, FindsMatchesAcrossTheEdgesOfWhatIsSearchedAtOnce) {
    const std::size_t batch = HistoryQuery::kTextsAtOnce;
    std::vector<std::u16string> texts(2 * batch + 10, u"nothing here");
    const std::vector<int> matches = {0, static_cast<int>(batch) - 1, static_cast<int>(batch),
                                      static_cast<int>(texts.size()) - 1};
    for (const int match : matches) {
        texts[static_cast<std::size_t>(match)] = u"see you at the Dom";
    }
    const HistoryBytes history = History(texts);
    const HistoryFinder finder(history);
    const HistoryQuery dom{CString(u"dom")};
    std::vector<int> older;
    for (std::optional<int> found = finder.FindOlder(dom, finder.GetMessageCount()); found;
         found = finder.FindOlder(dom, *found)) {
        older.insert(older.begin(), *found);
    }
    EXPECT_EQ(older, matches);
    std::vector<int> newer;
    for (std::optional<int> found = finder.FindNewer(dom, -1); found;
         found = finder.FindNewer(dom, *found)) {
        newer.push_back(*found);
    }
    EXPECT_EQ(newer, matches);
}

// A cut file: the last record lost half its bytes and the header counts one that never came.
TEST(HistoryFinderTest, DamagedRecordsAreCountedNotFound) {
    const HistoryBytes history = History({u"lunch", u"lunch too", u"lunch again"}, 4, 1);
    const HistoryFinder finder(history);
    EXPECT_EQ(finder.GetMessageCount(), 2);
    EXPECT_EQ(finder.GetDamagedCount(), 2u);
    EXPECT_EQ(finder.FindOlder(HistoryQuery(CString(u"lunch")), 100), 1);
}

// Search numbers its results as the finder numbers messages, over batch edges too.
TEST(HistorySearchResultsTest, NumbersMatchesAsTheFinderDoesNewestFirst) {
    std::vector<std::u16string> texts(HistoryQuery::kTextsAtOnce + 5, u"nothing here");
    texts[3] = u"Dom at three";
    texts[HistoryQuery::kTextsAtOnce] = u"the DOM again";
    const HistoryBytes history = History(texts);
    HistorySearchResults results(10);
    results.Search(history, HistoryQuery(CString(u"dom")));
    ASSERT_EQ(results.Get().size(), 2u);
    EXPECT_EQ(results.Get()[0].message, static_cast<int>(HistoryQuery::kTextsAtOnce));
    EXPECT_EQ(results.Get()[0].line, CString(u"the DOM again"));
    EXPECT_EQ(results.Get()[1].message, 3);
    EXPECT_EQ(results.Get()[1].line, CString(u"Dom at three"));
}

}  // namespace
