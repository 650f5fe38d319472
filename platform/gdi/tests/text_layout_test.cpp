// Line layout of DrawTextW with a fake font: every character 6 pixels wide, lines 10 high.
#include "gdi/text_layout.h"

#include <gtest/gtest.h>

#include "win32/gdi.h"

namespace platform::gdi {
namespace {

constexpr int kCharWidth = 6;
constexpr int kLineHeight = 10;

// The measurer gives kCharWidth to every UTF-16 unit it receives, so a run of n units is 6n pixels
// wide and a surrogate pair counts 12.
TextLayout Lay(std::u16string_view text, RECT rect, UINT format) {
    return LayoutText(
        text, rect, format,
        [](std::u16string_view part) { return std::vector<int>(part.size(), kCharWidth); },
        kLineHeight, kCharWidth);
}

struct LineExpectation {
    std::u16string text;
    LONG x;
    LONG y;
};

struct LayoutCase {
    const char* name;
    std::u16string text;
    RECT rect;
    UINT format;
    std::vector<LineExpectation> lines;
    // Expected returnedHeight. In these cases it is the bottom of the last line relative to the
    // rect's top: vertically centred text in a 40-high rect starts at (40-10)/2 = 15 and returns
    // 25.
    int returned;
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

// Worked values for the cases. Centred "abcd" is 24 wide, so it starts at (60-24)/2 = 18, and
// right-aligned "abc" starts at 60-18 = 42. Word break fits "one two" in 7 units, while adding "
// three" would need 13 of the 10 that fit. Centred, "one two" starts at (60-42)/2 = 9 and "three"
// at 15. The end ellipsis keeps 7 characters plus three dots.
TEST_P(Layout, PlacesLines) {
    const LayoutCase& c = GetParam();
    const TextLayout layout = Lay(c.text, c.rect, c.format);
    ASSERT_EQ(layout.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].text, c.lines[i].text) << i;
        EXPECT_EQ(layout.lines[i].topLeft.x, c.lines[i].x) << i;
        EXPECT_EQ(layout.lines[i].topLeft.y, c.lines[i].y) << i;
    }
    EXPECT_EQ(layout.returnedHeight, c.returned);
}

// Rect 60 wide (10 characters) and 40 high, at (0, 0) unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    DrawText, Layout,
    ::testing::Values(
        LayoutCase{"left", u"abc", {0, 0, 60, 40}, DT_LEFT, {{u"abc", 0, 0}}, 10},
        LayoutCase{"centre", u"abcd", {0, 0, 60, 40}, DT_CENTER, {{u"abcd", 18, 0}}, 10},
        LayoutCase{"right", u"abc", {0, 0, 60, 40}, DT_RIGHT, {{u"abc", 42, 0}}, 10},
        LayoutCase{
            "vcentre", u"abc", {0, 0, 60, 40}, DT_SINGLELINE | DT_VCENTER, {{u"abc", 0, 15}}, 25},
        LayoutCase{
            "bottom", u"abc", {5, 0, 65, 40}, DT_SINGLELINE | DT_BOTTOM, {{u"abc", 5, 30}}, 40},
        LayoutCase{
            "vcentre needs single line", u"abc", {0, 0, 60, 40}, DT_VCENTER, {{u"abc", 0, 0}}, 10},
        LayoutCase{"line breaks",
                   u"ab\r\ncd\nef",
                   {0, 0, 60, 40},
                   DT_LEFT,
                   {{u"ab", 0, 0}, {u"cd", 0, 10}, {u"ef", 0, 20}},
                   30},
        LayoutCase{"single line keeps breaks in",
                   u"ab\ncd",
                   {0, 0, 60, 40},
                   DT_SINGLELINE,
                   {{u"ab\ncd", 0, 0}},
                   10},
        LayoutCase{"word break",
                   u"one two three four",
                   {0, 0, 60, 40},
                   DT_WORDBREAK,
                   {{u"one two", 0, 0}, {u"three four", 0, 10}},
                   20},
        LayoutCase{"long word keeps its own line",
                   u"a verylongwordhere b",
                   {0, 0, 60, 40},
                   DT_WORDBREAK,
                   {{u"a", 0, 0}, {u"verylongwordhere", 0, 10}, {u"b", 0, 20}},
                   30},
        LayoutCase{"word break centred",
                   u"one two three",
                   {0, 0, 60, 40},
                   DT_WORDBREAK | DT_CENTER,
                   {{u"one two", 9, 0}, {u"three", 15, 10}},
                   20},
        LayoutCase{"end ellipsis",
                   u"abcdefghijklmn",
                   {0, 0, 60, 40},
                   DT_SINGLELINE | DT_END_ELLIPSIS,
                   {{u"abcdefg...", 0, 0}},
                   10},
        LayoutCase{"ellipsis only when too long",
                   u"abcdefghij",
                   {0, 0, 60, 40},
                   DT_SINGLELINE | DT_END_ELLIPSIS,
                   {{u"abcdefghij", 0, 0}},
                   10},
        LayoutCase{
            "prefix", u"&File && more", {0, 0, 200, 40}, DT_LEFT, {{u"File & more", 0, 0}}, 10},
        LayoutCase{"no prefix", u"&File", {0, 0, 200, 40}, DT_NOPREFIX, {{u"&File", 0, 0}}, 10},
        LayoutCase{"empty", u"", {0, 0, 60, 40}, DT_LEFT, {{u"", 0, 0}}, 10}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
        // gtest parameter names may hold only letters, digits and underscores, so "line breaks"
        // becomes "line_breaks".
        std::string name = param.param.name;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

TEST(LayoutBounds, CalcRectBoundsTheWidestLineAndAllLines) {
    // The rect is only 1 high, yet the bounds still cover both wrapped lines. The widest line,
    // "three four", has 10 units, so the bounds are 60 wide. The second layout widens to 16 units,
    // 96 pixels, because the long word cannot be broken.
    const TextLayout wrapped = Lay(u"one two three four", RECT{3, 4, 63, 5}, DT_WORDBREAK);
    EXPECT_EQ(wrapped.bounds.left, 3);
    EXPECT_EQ(wrapped.bounds.top, 4);
    EXPECT_EQ(wrapped.bounds.right, 3 + 10 * kCharWidth);
    EXPECT_EQ(wrapped.bounds.bottom, 4 + 2 * kLineHeight);
    const TextLayout wide = Lay(u"a verylongwordhere", RECT{0, 0, 60, 0}, DT_WORDBREAK);
    EXPECT_EQ(wide.bounds.right, 16 * kCharWidth);  // widened for the long word
}

TEST(LayoutPrefix, UnderlinesTheMarkedCharacterOfItsLine) {
    // The ampersand is dropped from "c&de", leaving "cde", and marks 'd' at unit 1 of that line.
    // The first line has no mark, so it reports -1. shownText keeps the line break between the
    // lines.
    const TextLayout layout = Lay(u"ab\nc&de", RECT{0, 0, 60, 40}, DT_LEFT);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].underlinedUnit, -1);
    EXPECT_EQ(layout.lines[1].underlinedUnit, 1);
    EXPECT_EQ(layout.lines[1].text, u"cde");
    EXPECT_EQ(layout.shownText, u"ab\ncde");
}

TEST(LayoutTabs, ExpandTabsGoToTheNextStop) {
    const TextLayout layout = Lay(u"a\tb", RECT{0, 0, 400, 40}, DT_EXPANDTABS);
    ASSERT_EQ(layout.lines.size(), 1u);
    // Tab stops fall every 8 characters, 48 pixels. The tab follows 'a', which ends at 6, so it
    // advances 48 - 6 = 42, and the line ends at 48 + 6 = 54.
    EXPECT_EQ(layout.lines[0].advances[1], 8 * kCharWidth - kCharWidth);
    EXPECT_EQ(layout.lines[0].width, 8 * kCharWidth + kCharWidth);
}

TEST(LayoutEllipsis, NeverSplitsASurrogatePair) {
    std::u16string text = u"abcdefg";
    text += u"\U0001F600xyz";  // the emoji sits where the cut would fall
    // Width 66 fits 11 units, but the text has 12, so it must be cut to leave room for the three
    // dots. That leaves 8 units of text, and the eighth is the first half of the emoji's pair, so
    // the cut must fall back to 7.
    const TextLayout layout = Lay(text, RECT{0, 0, 66, 10}, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, u"abcdefg...");
}

}  // namespace
}  // namespace platform::gdi
