// DrawTextW with a real font: measuring, drawing and its text record.
#include <gtest/gtest.h>

#include "canvas.h"

namespace platform::gdi {
namespace {

using namespace testing;

class DrawTextTest : public ::testing::Test {
  protected:
    // A negative height asks for a 12-pixel character height; the transparent background means
    // only glyph pixels change on the white canvas.
    DrawTextTest() {
        font =
            CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
        // The old object is kept so the destructor can deselect the font before deleting it, since
        // DeleteObject refuses an object still selected.
        old = SelectObject(canvas.dc, font);
        // Metrics are read after selection, so `tm` describes Tahoma and not the DC's default
        // font.
        GetTextMetricsW(canvas.dc, &tm);
        SetBkMode(canvas.dc, TRANSPARENT);
    }
    ~DrawTextTest() override {
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }

    Canvas canvas{240, 120};
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    TEXTMETRICW tm{};
};

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    // An empty rectangle at (10,10): DT_CALCRECT grows right and bottom to the text's extent and
    // leaves the top-left where it was.
    RECT single{10, 10, 10, 10};
    EXPECT_EQ(DrawTextW(canvas.dc, u"Hello", -1, &single, DT_CALCRECT | DT_SINGLELINE),
              tm.tmHeight);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Hello", 5, &size);
    EXPECT_TRUE(SameRect(single, RECT{10, 10, 10 + size.cx, 10 + tm.tmHeight}));

    RECT wrapped{0, 0, 80, 0};
    const int height = DrawTextW(canvas.dc, u"a message long enough to wrap twice", -1, &wrapped,
                                 DT_CALCRECT | DT_WORDBREAK);
    // Wrapped height is a whole number of lines, at least three for this string in 80 pixels;
    // bottom equals the height only because the top is 0.
    EXPECT_EQ(height % tm.tmHeight, 0);
    EXPECT_GE(height, 3 * tm.tmHeight);
    EXPECT_EQ(wrapped.bottom, height);
    EXPECT_LE(wrapped.right, 80);
    // Measuring must leave every pixel white and add no text record.
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{0, 0, 240, 120}), 0);
    EXPECT_TRUE(canvas.surface->Texts().empty());
}

TEST_F(DrawTextTest, CentredTextIsCentredAndRecordedOnce) {
    RECT box{0, 0, 200, 40};
    const int returned =
        DrawTextW(canvas.dc, u"Centre", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc, u"Centre", 6, &size);
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    // Integer halving: with, say, a 40-pixel extent and 15-pixel height, left is (200-40)/2 = 80
    // and top is (40-15)/2 = 12; the return value is the bottom of the placed text.
    const RECT expected{(200 - size.cx) / 2, (40 - tm.tmHeight) / 2, (200 - size.cx) / 2 + size.cx,
                        (40 - tm.tmHeight) / 2 + tm.tmHeight};
    EXPECT_TRUE(SameRect(canvas.surface->Texts()[0].rect, expected));
    EXPECT_EQ(returned, expected.bottom);
}

TEST_F(DrawTextTest, WrappedTextIsOneRecordWithTheWholeString) {
    RECT box{0, 0, 80, 120};
    DrawTextW(canvas.dc, u"a message long enough to wrap", -1, &box, DT_WORDBREAK);
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    const TextRecord& record = canvas.surface->Texts()[0];
    // "message" at index 2 shows the single record holds the full string from its first character,
    // not just one wrapped line.
    EXPECT_EQ(record.text.find(u"message"), 2u);
    EXPECT_GE(record.rect.bottom - record.rect.top, 2 * tm.tmHeight);
    EXPECT_LE(record.rect.right, 80);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
    RECT box{0, 0, 30, 20};
    DrawTextW(canvas.dc, u"Much wider than the box", -1, &box, DT_SINGLELINE);
    // Only pixels right of the box edge at x = 30 are checked: clipped, they stay white; with
    // DT_NOCLIP, some ink reaches them.
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{30, 0, 240, 120}), 0);
    canvas.Clear(kWhite);
    DrawTextW(canvas.dc, u"Much wider than the box", -1, &box, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(canvas.CountNot(kWhite, RECT{30, 0, 240, 120}), 0);
}

TEST_F(DrawTextTest, EllipsisFitsTheBox) {
    RECT box{0, 0, 60, 20};
    DrawTextW(canvas.dc, u"A very long contact name", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    const TextRecord& record = canvas.surface->Texts()[0];
    EXPECT_EQ(record.text.substr(record.text.size() - 3), u"...");
    EXPECT_LE(record.rect.right, 60);
    // Both the recorded rectangle and the actual ink stay inside the 60-pixel box, the ink
    // strictly left of it.
    EXPECT_LT(canvas.InkBounds(kWhite).right, 60);
}

TEST_F(DrawTextTest, PrefixUnderlinesItsCharacter) {
    RECT box{0, 0, 100, 30};
    // With prefix processing on, "&" underlines the following space, so the only ink is the
    // underline, lying at or below the ascent; with DT_NOPREFIX the ampersand stays in the
    // recorded text.
    DrawTextW(canvas.dc, u"&   ", -1, &box, DT_SINGLELINE);  // underlined space: a bare line
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_GE(ink.top, tm.tmAscent);
    EXPECT_GT(ink.right, ink.left);
    canvas.Clear(kWhite);
    DrawTextW(canvas.dc, u"&   ", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(canvas.surface->Texts().back().text, u"&   ");
}

TEST_F(DrawTextTest, OpaqueBackgroundCoversTheLinesOnly) {
    canvas.Clear(kBlue);
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, kWhite);
    RECT box{0, 0, 200, 100};
    DrawTextW(canvas.dc, u"x", -1, &box, DT_LEFT);
    // The opaque background covers exactly one line's height from the top, and x = 150, well past
    // the short "x", stays blue, so the fill spans the text's line and not the whole box.
    EXPECT_EQ(canvas.At(0, tm.tmHeight - 1), kWhite);
    EXPECT_EQ(canvas.At(0, tm.tmHeight), kBlue);
    EXPECT_EQ(canvas.At(150, 0), kBlue);
}

// A null rectangle, a null DC or a null string with a non-zero count each make the call return 0.
TEST_F(DrawTextTest, BadArgumentsFail) {
    EXPECT_EQ(DrawTextW(canvas.dc, u"x", 1, nullptr, 0), 0);
    RECT box{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(nullptr, u"x", 1, &box, 0), 0);
    EXPECT_EQ(DrawTextW(canvas.dc, nullptr, 3, &box, 0), 0);
}

}  // namespace
}  // namespace platform::gdi
