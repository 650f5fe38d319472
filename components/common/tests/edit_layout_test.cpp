// Lines of an input box: wrapping across text and pictures, long words, line breaks, and
// the caret positions the pad and the stylus reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditLayout.h"

namespace {

// Fixed sizes make every expected width traceable. A character or blank is 10 pixels, so a
// 60-pixel line holds six of them. A picture is 20 by 30, taller than the 14-pixel text line.
constexpr int kCharWidth = 10;
constexpr int kLineHeight = 14;
constexpr int kPictureWidth = 20;
constexpr int kPictureHeight = 30;

// One glyph per character: 'P' a picture, ' ' a blank, '\r' a carriage return, '\n' a
// line feed, anything else a character.
std::vector<EditGlyph> Glyphs(const std::string& text) {
    using Kind = EditGlyph::Kind;
    std::vector<EditGlyph> glyphs;
    for (const char ch : text) {
        switch (ch) {
            case 'P':
                glyphs.push_back({Kind::Picture, kPictureWidth, kPictureHeight});
                break;
            case ' ':
                glyphs.push_back({Kind::Blank, kCharWidth, kLineHeight});
                break;
            // '\r' becomes a zero-width Hidden glyph and '\n' a zero-width LineFeed. The cases
            // show that a line ends after the LineFeed.
            case '\r':
                glyphs.push_back({Kind::Hidden, 0, kLineHeight});
                break;
            case '\n':
                glyphs.push_back({Kind::LineFeed, 0, kLineHeight});
                break;
            default:
                glyphs.push_back({Kind::Char, kCharWidth, kLineHeight});
                break;
        }
    }
    return glyphs;
}

// Maps each line's [first, end) glyph range back to source characters. This works only because
// Glyphs makes exactly one glyph per character.
std::vector<std::string> LinesOf(const std::string& text, const EditLayout& layout) {
    std::vector<std::string> lines;
    for (const auto& line : layout.Lines()) {
        lines.push_back(text.substr(static_cast<std::size_t>(line.first),
                                    static_cast<std::size_t>(line.end - line.first)));
    }
    return lines;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::vector<std::string> lines;
    std::vector<int> heights;
};

class EditLayoutWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(EditLayoutWrap, PutsItemsOnTheExpectedLines) {
    const WrapCase& test = GetParam();
    EditLayout layout;
    // The cases show that a line without pictures takes this 14-pixel height, even when empty,
    // while a line holding a picture grows to its 30 pixels.
    layout.Lay(Glyphs(test.text), test.width, kLineHeight);
    EXPECT_EQ(LinesOf(test.text, layout), test.lines);
    std::vector<int> heights;
    // Lines must stack without gaps: each top equals the sum of the heights above it, and Height()
    // equals the total.
    int top = 0;
    for (const auto& line : layout.Lines()) {
        EXPECT_EQ(line.top, top);
        top += line.height;
        heights.push_back(line.height);
    }
    EXPECT_EQ(heights, test.heights);
    EXPECT_EQ(layout.Height(), top);
}

// At width 60, "ab cd " is 60 pixels, so "ef" opens line two. At width 50, "abcde " is also 60
// pixels and stays on one line, because a trailing blank may hang past the edge. A word wider than
// the line is cut where the next character no longer fits. A picture wider than the line sits
// alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditLayoutWrap,
    testing::Values(
        WrapCase{"EmptyTextIsOneEmptyLine", "", 100, {""}, {14}},
        WrapCase{"ShortTextStaysOnOneLine", "ab cd", 100, {"ab cd"}, {14}},
        WrapCase{"WrapsAfterTheLastBlankThatFits", "ab cd ef", 60, {"ab cd ", "ef"}, {14, 14}},
        WrapCase{"ABlankMayHangPastTheEdge", "abcde fg", 50, {"abcde ", "fg"}, {14, 14}},
        WrapCase{"LongWordIsBrokenWhereItNoLongerFits",
                 "abcdefgh",
                 30,
                 {"abc", "def", "gh"},
                 {14, 14, 14}},
        WrapCase{"LongWordAfterAShortOneStartsANewLine",
                 "ab cdefgh",
                 40,
                 {"ab ", "cdef", "gh"},
                 {14, 14, 14}},
        WrapCase{"PictureMakesItsLineTaller", "aP b", 100, {"aP b"}, {30}},
        WrapCase{"PictureWrapsLikeACharacter", "abcP", 40, {"abc", "P"}, {14, 30}},
        WrapCase{"PictureStartsANewLineAsAWordOfItsOwn", "ab cPd", 50, {"ab c", "Pd"}, {14, 30}},
        WrapCase{"WordAfterAPictureWrapsAlone", "Pabcd", 50, {"P", "abcd"}, {30, 14}},
        WrapCase{"LineBreakEndsTheLine", "ab\r\ncd", 100, {"ab\r\n", "cd"}, {14, 14}},
        WrapCase{"TrailingLineBreakOpensAnEmptyLine", "ab\r\n", 100, {"ab\r\n", ""}, {14, 14}},
        WrapCase{"LoneLineFeedBreaksToo", "a\nb", 100, {"a\n", "b"}, {14, 14}},
        WrapCase{"TwoLineBreaksLeaveAnEmptyLine",
                 "a\r\n\r\nb",
                 100,
                 {"a\r\n", "\r\n", "b"},
                 {14, 14, 14}},
        WrapCase{"PictureWiderThanTheLineStaysAlone", "aPb", 15, {"a", "P", "b"}, {14, 30, 14}}),
    [](const testing::TestParamInfo<WrapCase>& test) { return test.param.name; });

struct CaretCase {
    const char* name;
    std::string text;
    int width;
    int position;  // for LineOf
    int line;
    int x;  // for PositionAt on `line`
    int positionAtX;
};

class EditLayoutCaret : public testing::TestWithParam<CaretCase> {};

// Locates a caret both ways: LineOf for a text position, and PositionOnLine and PositionAt for an
// x. PositionAt is given the line's middle y and must agree with PositionOnLine.
TEST_P(EditLayoutCaret, FindsLinesAndPositions) {
    const CaretCase& test = GetParam();
    EditLayout layout;
    layout.Lay(Glyphs(test.text), test.width, kLineHeight);
    EXPECT_EQ(layout.LineOf(test.position), test.line);
    const auto& line = layout.Lines()[static_cast<std::size_t>(test.line)];
    EXPECT_EQ(layout.PositionOnLine(test.line, test.x), test.positionAtX);
    EXPECT_EQ(layout.PositionAt(test.x, line.top + line.height / 2), test.positionAtX);
}

// In NearestBoundaryOnTheLine, x 14 lies between boundaries 10 and 20, nearer 10, so the position
// is 1. In PictureCountsItsWidth the boundaries are 0, 10, 30 and 40, and x 28 is nearest 30, so
// the position is 2. Past a line's end, the caret stops before its break or its wrapped blank. A
// wrapped line's end position belongs to the next line.
INSTANTIATE_TEST_SUITE_P(
    Positions, EditLayoutCaret,
    testing::Values(CaretCase{"NearestBoundaryOnTheLine", "abcd", 100, 2, 0, 14, 1},
                    CaretCase{"PastTheEndGoesToTheEnd", "abcd", 100, 4, 0, 500, 4},
                    CaretCase{"EndOfALineStopsBeforeItsBreak", "ab\r\ncd", 100, 2, 0, 500, 2},
                    CaretCase{"AfterTheBreakIsTheNextLine", "ab\r\ncd", 100, 4, 1, 0, 4},
                    CaretCase{"EndOfAWrappedLineIsTheNextLinesStart", "ab cd", 30, 3, 1, 500, 5},
                    CaretCase{"WrappedLineStopsBeforeItsLastItem", "ab cd", 30, 2, 0, 500, 2},
                    CaretCase{"EmptyLastLineAfterABreak", "ab\r\n", 100, 4, 1, 50, 4},
                    CaretCase{"PictureCountsItsWidth", "aPb", 100, 2, 0, 28, 2}),
    [](const testing::TestParamInfo<CaretCase>& test) { return test.param.name; });

}  // namespace
