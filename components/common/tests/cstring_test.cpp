/*
 * Tests CString's UTF-8 conversion in both directions, then its substring, search and operator
 * helpers. Table-driven cases check that EncodeUTF8 reports the byte count when given no buffer,
 * never writes past its limit or adds a terminator, cuts only at whole characters, and turns
 * unpaired surrogates into U+FFFD. ImportUTF8 cases check replacement of malformed input and that
 * a zero byte ends the text. A round trip shows that valid text survives FromUTF8(ToUTF8()).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CString.h"

namespace {

struct EncodeCase {
    const char* name;
    std::u16string text;
    std::string utf8;
};

class EncodeUTF8Test : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeUTF8Test, SizeQueryAndBytesMatch) {
    const EncodeCase& c = GetParam();
    const CString text(c.text);
    // A null buffer with limit 0 is the size query and returns the full encoded length.
    EXPECT_EQ(CString::EncodeUTF8(text, nullptr, 0), static_cast<int>(c.utf8.size()));
    // The buffer is four bytes longer than needed and filled with 0x7F, so any byte written past
    // the limit shows up in the tail.
    std::string buffer(c.utf8.size() + 4, '\x7F');
    const int written = CString::EncodeUTF8(text, buffer.data(), static_cast<int>(c.utf8.size()));
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(written)), c.utf8);
    // Taking the substring from utf8.size() leaves exactly the four guard bytes, which must be
    // untouched.
    EXPECT_EQ(buffer.substr(c.utf8.size()), "\x7F\x7F\x7F\x7F")
        << "wrote past the limit or a terminator";
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodeUTF8Test,
    testing::Values(EncodeCase{"Empty", u"", ""}, EncodeCase{"Ascii", u"12345", "12345"},
                    EncodeCase{"TwoByte", u"\u00E4\u00DF", "\xC3\xA4\xC3\x9F"},
                    EncodeCase{"ThreeByte", u"\u20AC\u041F", "\xE2\x82\xAC\xD0\x9F"},
                    EncodeCase{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    EncodeCase{"LoneHighSurrogate", std::u16string{u'a', 0xD83D, u'b'},
                               "a\xEF\xBF\xBD"
                               "b"},
                    EncodeCase{"LoneLowSurrogate", std::u16string{0xDE00}, "\xEF\xBF\xBD"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EncodeUTF8, LimitCutsAtACharacterBoundary) {
    const CString text(u"ab\u20AC\U0001F600");  // 1 + 1 + 3 + 4 bytes
    struct Case {
        int limit;
        int expected;
    };
    // The characters end at byte offsets 1, 2, 5 and 9. A limit that falls inside a character
    // stops at the previous end, so limits 3 and 4 give 2, and 5 through 8 give 5.
    for (const Case c :
         std::vector<Case>{{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 5}, {8, 5}, {9, 9}}) {
        char buffer[16] = {};
        EXPECT_EQ(CString::EncodeUTF8(text, buffer, c.limit), c.expected) << "limit " << c.limit;
    }
}

struct ImportCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class ImportUTF8Test : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportUTF8Test, Decodes) {
    const ImportCase& c = GetParam();
    // Starting from non-empty text shows that ImportUTF8 replaces the content rather than
    // appending to it.
    CString text(u"previous");
    text.ImportUTF8(c.bytes.data(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(text.Str(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportUTF8Test,
    testing::Values(ImportCase{"Empty", "", u""}, ImportCase{"Ascii", "12345", u"12345"},
                    ImportCase{"ZeroByteEndsText", std::string("key\0rest", 8), u"key"},
                    ImportCase{"LeadingZeroByte", std::string("\0abc", 4), u""},
                    ImportCase{"Multibyte", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80",
                               u"\u00E4\u20AC\U0001F600"},
                    ImportCase{"AsciiRunsBetweenSequences",
                               "ab\xC3\xA4"
                               "cd\xE2\x82\xAC"
                               "ef\x80"
                               "g",
                               u"ab\u00E4cd\u20ACef\uFFFDg"},
                    ImportCase{"TruncatedSequence", "a\xE2\x82", u"a\uFFFD"},
                    ImportCase{"StrayContinuation", "\x80x", u"\uFFFDx"},
                    ImportCase{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
                    ImportCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    ImportCase{"AboveUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    ImportCase{"BrokenThenValid",
                               "\xE2\x82"
                               "A",
                               u"\uFFFDA"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ImportUTF8, LengthLimitsWhatIsRead) {
    CString text;
    text.ImportUTF8("abcdef", 3);
    EXPECT_EQ(text, u"abc");
    // A null pointer with a nonzero length leaves the text empty.
    text.ImportUTF8(nullptr, 5);
    EXPECT_EQ(text, u"");
}

TEST(CStringUTF8, RoundTripKeepsEveryValidText) {
    const CString text(u"Grüße, Привет, \U0001F600 \u20AC");
    EXPECT_EQ(CString::FromUTF8(text.ToUTF8()), text);
}

TEST(CString, SubStringIsClipped) {
    const CString text(u"abcdef");
    struct Case {
        int start;
        int count;
        const char16_t* expected;
    };
    // A negative start is clipped to 0, so (-5, 2) gives "ab". A start at or past the end, or a
    // negative count, gives empty. A count running past the end is cut at the end.
    for (const Case c : std::vector<Case>{{0, 3, u"abc"},
                                          {2, 100, u"cdef"},
                                          {-5, 2, u"ab"},
                                          {6, 1, u""},
                                          {10, 1, u""},
                                          {3, -1, u""},
                                          {0, 6, u"abcdef"}}) {
        EXPECT_EQ(text.SubString(c.start, c.count), c.expected) << c.start << "," << c.count;
    }
}

TEST(CString, FindReturnsIndexOrMinusOne) {
    const CString text(u"a : b : c");
    struct Case {
        const char16_t* needle;
        int start;
        int expected;
    };
    // A negative start searches from 0, a start past the end finds nothing, and an empty needle
    // matches at the start index itself.
    for (const Case c : std::vector<Case>{{u" : ", 0, 1},
                                          {u" : ", 2, 5},
                                          {u" : ", 6, -1},
                                          {u"x", 0, -1},
                                          {u"a", -3, 0},
                                          {u"c", 100, -1},
                                          {u"", 4, 4}}) {
        EXPECT_EQ(text.Find(c.needle, c.start), c.expected) << c.start;
    }
}

TEST(CString, OperatorsAndConversions) {
    CString text(u"NUV");
    text += u" : ";
    text += CString(u"x");
    const CString joined = u"<" + text + u">";
    EXPECT_EQ(joined, u"<NUV : x>");
    EXPECT_TRUE(u"<NUV : x>" == joined);
    EXPECT_EQ(joined.GetLength(), 9);
    // CString converts implicitly to a pointer to its WCHAR characters.
    const WCHAR* pointer = joined;
    EXPECT_EQ(std::u16string(pointer), u"<NUV : x>");
    // A null pointer constructs an empty string.
    EXPECT_EQ(CString(static_cast<const WCHAR*>(nullptr)), u"");
    text = u"other";
    EXPECT_EQ(text, CString(u"other"));
    EXPECT_FALSE(text == u"othe");
}

}  // namespace
