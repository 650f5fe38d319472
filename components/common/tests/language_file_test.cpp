/*
 * Checks ParseLanguageFile, which turns id=text lines into a LanguageTable: comments, blank lines
 * and lines without a valid numeric id are dropped, escapes are resolved, only the first = splits
 * a line, and a later line for an id wins.
 */
#include <gtest/gtest.h>

#include "LanguageFile.h"

namespace {

TEST(ParseLanguageFile, ReadsIdsTextsAndEscapes) {
    const LanguageTable table = ParseLanguageFile(
        "\xEF\xBB\xBF# comment=1\r\n"
        "10100=Menu\r\n"
        "\n"
        "10601=Online \n"
        "10801=Line one\\nLine two \\\\ \\x\n"
        "10102=Gr\xC3\xBC\xC3\x9F"
        "e=x\n"
        "abc=not an id\n"
        "10103 =spaced id\n"
        "=no id\n"
        "no equals sign\n"
        "99999999999=too large\n"
        "10100=Main menu");
    const LanguageTable expected = {
        {10100, CString(u"Main menu")},
        {10601, CString(u"Online ")},
        {10801, CString(u"Line one\nLine two \\ \\x")},
        {10102, CString(u"Grüße=x")},
    };
    EXPECT_EQ(table, expected);
}

TEST(ParseLanguageFile, EmptyInputGivesNoTexts) {
    EXPECT_TRUE(ParseLanguageFile("").empty());
}

}  // namespace
