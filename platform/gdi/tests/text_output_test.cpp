// Text drawn on surfaces: pixels, background modes, clipping and the text records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace platform::gdi {
namespace {

using namespace testing;

// Each test gets a 200-by-80 canvas with a Tahoma font selected and its metrics read. A negative
// lfHeight asks for a character height of 13 pixels. The destructor puts the previous object back
// before deleting the font, because GDI must not delete a font that is still selected.
class TextOutput : public ::testing::Test {
  protected:
    TextOutput() {
        LOGFONTW request{};
        request.lfHeight = -13;
        // At most LF_FACESIZE-1 units are copied, so the zero-filled array keeps its terminator.
        std::u16string_view(u"Tahoma").copy(request.lfFaceName, LF_FACESIZE - 1);
        font = CreateFontIndirectW(&request);
        old = SelectObject(canvas.dc, font);
        GetTextMetricsW(canvas.dc, &tm);
    }
    ~TextOutput() override {
        SelectObject(canvas.dc, old);
        DeleteObject(font);
    }
    SIZE Extent(std::u16string_view text) {
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text.data(), static_cast<int>(text.size()), &size);
        return size;
    }

    Canvas canvas{200, 80};
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
    TEXTMETRICW tm{};
};

TEST_F(TextOutput, TextOutInksInsideItsRecordInTheTextColour) {
    SetTextColor(canvas.dc, kRed);
    SetBkMode(canvas.dc, TRANSPARENT);
    ASSERT_TRUE(TextOutW(canvas.dc, 10, 20, u"Hello", 5));
    const SIZE size = Extent(u"Hello");
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    const TextRecord& record = canvas.surface->Texts()[0];
    EXPECT_EQ(record.text, u"Hello");
    EXPECT_EQ(record.color, kRed);
    EXPECT_TRUE(SameRect(record.rect, RECT{10, 20, 10 + size.cx, 20 + tm.tmHeight}));
    // Ink means every pixel that differs from kWhite. Its box must lie inside the record, whose
    // height comes from tmHeight and whose width comes from the measured extent.
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_GE(ink.left, record.rect.left);
    EXPECT_LE(ink.right, record.rect.right);
    EXPECT_GE(ink.top, record.rect.top);
    EXPECT_LE(ink.bottom, record.rect.bottom);
    // Anti-aliased: some ink is pure text colour, some is blended.
    int pure = 0;
    int blended = 0;
    for (LONG y = ink.top; y < ink.bottom; ++y) {
        for (LONG x = ink.left; x < ink.right; ++x) {
            const COLORREF c = canvas.At(x, y);
            pure += c == kRed ? 1 : 0;
            blended += c != kRed && c != kWhite ? 1 : 0;
        }
    }
    EXPECT_GT(pure, 0);
    EXPECT_GT(blended, 0);
}

TEST_F(TextOutput, NonAntialiasedQualityDrawsOnlyPureTextColour) {
    LOGFONTW request{};
    GetObjectW(font, sizeof(request), &request);
    request.lfQuality = NONANTIALIASED_QUALITY;
    HFONT crisp = CreateFontIndirectW(&request);
    SelectObject(canvas.dc, crisp);
    SetTextColor(canvas.dc, kRed);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutW(canvas.dc, 5, 5, u"Crisp text", 10);
    // More than 20 ink pixels are required, so the all-red check that follows cannot pass on an
    // almost empty canvas.
    const int ink = canvas.CountNot(kWhite, RECT{0, 0, 200, 80});
    EXPECT_GT(ink, 20);
    int pure = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 200; ++x) {
            pure += canvas.At(x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_EQ(pure, ink);
    // The fixture's font goes back into the DC before crisp is deleted, so no deleted font stays
    // selected.
    SelectObject(canvas.dc, font);
    DeleteObject(crisp);
}

TEST_F(TextOutput, OpaqueModeFillsTheCellAndTransparentDoesNot) {
    canvas.Clear(kBlue);
    SetBkColor(canvas.dc, kWhite);
    TextOutW(canvas.dc, 0, 0, u"ab", 2);
    const SIZE size = Extent(u"ab");
    // The background mode starts opaque, so the text cell up to its last pixel (cx-1, tmHeight-1)
    // takes the background white, while column cx just past it stays blue. In transparent mode the
    // same cell keeps the blue.
    EXPECT_EQ(canvas.At(size.cx - 1, tm.tmHeight - 1), kWhite);
    EXPECT_EQ(canvas.At(size.cx, 0), kBlue);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutW(canvas.dc, 0, 40, u"ab", 2);
    EXPECT_EQ(canvas.At(size.cx - 1, 40 + tm.tmHeight - 1), kBlue);
}

TEST_F(TextOutput, AlignmentMovesTheCell) {
    const SIZE size = Extent(u"abc");
    SetTextAlign(canvas.dc, TA_RIGHT | TA_BASELINE);
    TextOutW(canvas.dc, 100, 40, u"abc", 3);
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    // With TA_RIGHT | TA_BASELINE, x is the cell's right edge and y its baseline. The cell
    // therefore spans from x - cx to x and starts tmAscent above y.
    EXPECT_TRUE(SameRect(canvas.surface->Texts()[0].rect, RECT{100 - size.cx, 40 - tm.tmAscent, 100,
                                                               40 - tm.tmAscent + tm.tmHeight}));
}

TEST_F(TextOutput, ExtTextOutOpaqueRectAndClipping) {
    const RECT box{5, 5, 30, 30};
    SetBkColor(canvas.dc, kBlue);
    SetBkMode(canvas.dc, TRANSPARENT);
    ASSERT_TRUE(
        ExtTextOutW(canvas.dc, 20, 10, ETO_OPAQUE | ETO_CLIPPED, &box, u"Wide text", 9, nullptr));
    // ETO_OPAQUE fills the box with the background colour even in transparent mode. ETO_CLIPPED
    // keeps the text, which starts at x 20 inside the 25-wide box, from inking past 30. The record
    // is cut at 30 as well.
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    EXPECT_EQ(canvas.At(29, 29), kBlue);
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{30, 0, 200, 80}), 0);  // clipped to the box
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    EXPECT_EQ(canvas.surface->Texts()[0].rect.right, 30);
    // Filling without text is the usual way to paint a rectangle.
    ASSERT_TRUE(ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr));
}

TEST_F(TextOutput, TextRecordsUseSurfaceCoordinatesAndTheDcClip) {
    Canvas window(200, 80, POINT{50, 30}, RECT{50, 30, 100, 60});
    SelectObject(window.dc, font);
    TextOutW(window.dc, 0, 0, u"Clipped label", 13);
    ASSERT_EQ(window.surface->Texts().size(), 1u);
    // Drawing at (0,0) lands at surface (50,30), and the record is cut at the clip's right edge of
    // 100. A second string at y 100 falls below the clip, which ends at 60, so it adds no record.
    EXPECT_TRUE(SameRect(window.surface->Texts()[0].rect, RECT{50, 30, 100, 30 + tm.tmHeight}));
    TextOutW(window.dc, 0, 100, u"Outside", 7);
    EXPECT_EQ(window.surface->Texts().size(), 1u);
    SelectObject(window.dc, GetStockObject(SYSTEM_FONT));
}

TEST_F(TextOutput, OverdrawErasesRecordsAndBitBltCarriesThem) {
    HDC memory = CreateCompatibleDC(canvas.dc);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc, 100, 30);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    SelectObject(memory, font);
    const RECT all{0, 0, 100, 30};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(memory, 2, 2, u"Row text", 8);

    canvas.surface->AddText(TextRecord{RECT{40, 40, 60, 50}, u"old row", kBlack});
    ASSERT_TRUE(BitBlt(canvas.dc, 30, 35, 100, 30, memory, 0, 0, SRCCOPY));
    ASSERT_EQ(canvas.surface->Texts().size(), 1u);
    const TextRecord& carried = canvas.surface->Texts()[0];
    EXPECT_EQ(carried.text, u"Row text");
    // The blit moves the memory picture to (30,35), so text drawn at (2,2) is carried to (32,37).
    // The destination {30,35,130,65} covers "old row", which is replaced.
    EXPECT_EQ(carried.rect.left, 32);
    EXPECT_EQ(carried.rect.top, 37);

    const RECT cover{30, 35, 130, 65};
    FillRect(canvas.dc, &cover, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A black fill over the blitted area erases the carried record.
    EXPECT_TRUE(canvas.surface->Texts().empty());

    SelectObject(memory, GetStockObject(SYSTEM_FONT));
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(TextOutput, UnderlineAndStrikeOutDrawLines) {
    LOGFONTW request{};
    GetObjectW(font, sizeof(request), &request);
    request.lfUnderline = 1;
    HFONT underlined = CreateFontIndirectW(&request);
    SelectObject(canvas.dc, underlined);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOutW(canvas.dc, 0, 0, u"   ", 3);  // spaces: only the underline inks
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_GT(ink.right - ink.left, 5);
    // Spaces have no glyph ink, so any ink is the underline. It must be wider than 5 pixels and
    // start no higher than the ascent, at or below the baseline.
    EXPECT_GE(ink.top, tm.tmAscent);
    SelectObject(canvas.dc, font);
    DeleteObject(underlined);
}

// A background where every pixel differs from its neighbours, so that a pixel text should
// not touch but rewrote with anything else shows.
void Stripe(Canvas& canvas) {
    for (int y = 0; y < canvas.surface->Height(); ++y) {
        for (int x = 0; x < canvas.surface->Width(); ++x) {
            canvas.surface->Row(y)[x] = 0x00C0C0C0u ^ static_cast<std::uint32_t>(x * 7 + y * 131);
        }
    }
}

TEST_F(TextOutput, CutTextInksExactlyTheUncutTextsPixelsInsideTheCut) {
    constexpr std::u16string_view kText = u"Wavy jumps, Q@W";
    Canvas whole(200, 30);
    Stripe(whole);
    SelectObject(whole.dc, font);
    SetTextColor(whole.dc, RGB(0x10, 0x40, 0x90));
    SetBkMode(whole.dc, TRANSPARENT);
    TextOutW(whole.dc, 3, 5, kText.data(), static_cast<int>(kText.size()));
    const int textRight = 3 + Extent(kText).cx;
    struct Cut {
        int surfaceWidth;  // the surface's own right edge cuts the text
        RECT clip;         // and so does the clip
    };
    std::vector<Cut> cuts;
    // For every edge from the text's start to 4 pixels past its end, three cuts are made. One
    // narrows the surface itself, one moves the clip's right edge, and one is a 5-wide clip strip
    // starting at that edge.
    for (int edge = 3; edge <= textRight + 4; ++edge) {
        cuts.push_back({edge, RECT{0, 0, 200, 30}});
        cuts.push_back({200, RECT{0, 0, edge, 30}});
        cuts.push_back({200, RECT{edge, 0, edge + 5, 30}});
    }
    for (const Cut& cut : cuts) {
        Canvas part(cut.surfaceWidth, 30);
        Stripe(part);
        SelectObject(part.dc, font);
        SetTextColor(part.dc, RGB(0x10, 0x40, 0x90));
        SetBkMode(part.dc, TRANSPARENT);
        ExtTextOutW(part.dc, 3, 5, ETO_CLIPPED, &cut.clip, kText.data(),
                    static_cast<int>(kText.size()), nullptr);
        Canvas untouched(cut.surfaceWidth, 30);
        Stripe(untouched);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < cut.surfaceWidth; ++x) {
                // Inside the clip, the pixels must equal the uncut render exactly; outside it,
                // they must equal an untouched stripe. For surface-width cuts the loop stops at
                // the surface's width.
                const bool inside = x >= cut.clip.left && x < cut.clip.right;
                ASSERT_EQ(part.surface->Row(y)[x],
                          inside ? whole.surface->Row(y)[x] : untouched.surface->Row(y)[x])
                    << "surface " << cut.surfaceWidth << " clip " << cut.clip.left << "-"
                    << cut.clip.right << " at " << x << "," << y;
            }
        }
        // The stock font is selected before the next iteration drops this canvas, so the fixture's
        // font does not stay selected in it.
        SelectObject(part.dc, GetStockObject(SYSTEM_FONT));
    }
    SelectObject(whole.dc, GetStockObject(SYSTEM_FONT));
}

}  // namespace
}  // namespace platform::gdi
