// Fills, pens, pixels and raster operations, seen as pixels on the surface.
#include <gtest/gtest.h>

#include "canvas.h"

namespace platform::gdi {
namespace {

using namespace testing;

TEST(Drawing, FillRectHonoursOriginClipAndViewport) {
    // The DC's (0,0) is surface (5,5); it may only touch surface (6,6)-(12,12).
    Canvas canvas(20, 20, POINT{5, 5}, RECT{6, 6, 12, 12});
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT logical{0, 0, 4, 4};
    ASSERT_EQ(FillRect(canvas.dc, &logical, red), 1);
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{6, 6, 9, 9}));

    canvas.Clear(kWhite);
    // The viewport origin adds to the DC origin, 5 + 3 = 8, so the same logical rectangle lands on
    // (8,8)-(12,12), meeting the clip's right and bottom edges exactly.
    SetViewportOrgEx(canvas.dc, 3, 3, nullptr);
    FillRect(canvas.dc, &logical, red);  // surface (8,8)-(12,12), all inside the clip
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{8, 8, 12, 12}));
    EXPECT_EQ(canvas.At(8, 8), kRed);
    DeleteObject(red);
}

TEST(Drawing, ClipRegionsNarrowTheDcAndCanBeReset) {
    Canvas canvas(20, 20);
    IntersectClipRect(canvas.dc, 2, 2, 6, 6);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_TRUE(SameRect(box, RECT{2, 2, 6, 6}));
    const RECT all{0, 0, 20, 20};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{2, 2, 6, 6}));

    HRGN region = CreateRectRgn(10, 10, 12, 15);
    // SelectClipRgn replaces the earlier narrowed clip instead of intersecting with it: ink
    // appears at (10,10)-(12,15), outside the old (2,2)-(6,6); passing nullptr afterwards opens
    // the whole surface again.
    EXPECT_EQ(SelectClipRgn(canvas.dc, region), SIMPLEREGION);
    canvas.Clear(kWhite);
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{10, 10, 12, 15}));
    SelectClipRgn(canvas.dc, nullptr);
    canvas.Clear(kWhite);
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), all));
    DeleteObject(region);
}

TEST(Drawing, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    Canvas canvas(20, 20);
    // Each Selected restores the previous object and deletes its own when the test ends, the brush
    // first, then the pen, in reverse order of declaration.
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 2, kRed));
    Selected brush(canvas.dc, CreateSolidBrush(kBlue));
    ASSERT_TRUE(Rectangle(canvas.dc, 2, 3, 10, 9));
    // The 2-pixel pen stays inside the given rectangle, right and bottom exclusive: (2,3) and
    // (3,4) are pen, (9,8) is the far pen corner, and (4,5) is the first brush pixel.
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{2, 3, 10, 9}));
    EXPECT_EQ(canvas.At(2, 3), kRed);
    EXPECT_EQ(canvas.At(3, 4), kRed);  // two pixels of pen
    EXPECT_EQ(canvas.At(9, 8), kRed);
    EXPECT_EQ(canvas.At(4, 5), kBlue);
    EXPECT_EQ(canvas.At(7, 6), kBlue);
}

TEST(Drawing, RectangleWithoutPenIsOnePixelSmaller) {
    Canvas canvas(20, 20);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.dc, 2, 2, 8, 8);
    // With no pen, the fill leaves out the right and bottom edge: (2,2)-(8,8) inks only
    // (2,2)-(7,7).
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{2, 2, 7, 7}));
}

TEST(Drawing, HollowBrushLeavesTheInsideAlone) {
    Canvas canvas(20, 20);
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc, 2, 2, 8, 8);
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{3, 3, 7, 7}), 0);
    // The default 1-pixel black pen outlines a 6x6 square: 36 pixels less the 16 of the 4x4
    // interior gives 20.
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{2, 2, 8, 8}), 20);
}

TEST(Drawing, RoundRectCutsItsCorners) {
    Canvas canvas(30, 30);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    // The 10x10 corner ellipses leave the extreme corners (0,0) and (19,19) white while edge
    // midpoints and the centre are filled.
    RoundRect(canvas.dc, 0, 0, 20, 20, 10, 10);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(19, 19), kWhite);
    EXPECT_EQ(canvas.At(10, 0), kBlack);
    EXPECT_EQ(canvas.At(0, 10), kBlack);
    EXPECT_EQ(canvas.At(10, 10), kBlack);
}

TEST(Drawing, LinesLeaveOutTheirLastPointAndMoveThePen) {
    Canvas canvas(20, 20);
    MoveToEx(canvas.dc, 2, 5, nullptr);
    LineTo(canvas.dc, 8, 5);
    // Drawing from (2,5) to (8,5) inks x = 2 through 7 only, hence bounds (2,5)-(8,6); the current
    // position then moves to (8,5).
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{2, 5, 8, 6}));
    LineTo(canvas.dc, 8, 10);  // continues from (8,5)
    EXPECT_EQ(canvas.At(8, 5), kBlack);
    EXPECT_EQ(canvas.At(8, 9), kBlack);
    EXPECT_EQ(canvas.At(8, 10), kWhite);
    POINT previous{};
    // The third argument receives the position before the move, here the end of the last LineTo.
    MoveToEx(canvas.dc, 0, 0, &previous);
    EXPECT_EQ(previous.x, 8);
    EXPECT_EQ(previous.y, 10);
}

TEST(Drawing, WidePenAndPolyline) {
    Canvas canvas(20, 20);
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 3, kRed));
    const POINT points[] = {{5, 5}, {12, 5}, {12, 12}};
    ASSERT_TRUE(Polyline(canvas.dc, points, 3));
    // The 3-pixel pen spreads one pixel either side of the path, so at x = 8 rows 4 to 6 are red
    // and row 7 is not; the bounds run one pixel out from the points at left, top and right.
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{4, 4, 14, 13}));
    EXPECT_EQ(canvas.At(8, 4), kRed);
    EXPECT_EQ(canvas.At(8, 6), kRed);
    EXPECT_EQ(canvas.At(8, 7), kWhite);
}

TEST(Drawing, NullPenDrawsNoLine) {
    Canvas canvas(20, 20);
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 19, 19);
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{0, 0, 20, 20}), 0);
}

TEST(Drawing, PixelsReadBackAndClipped) {
    // With a clip of (0,0)-(5,5), a pixel outside can be neither set nor read, both returning
    // CLR_INVALID, and the surface there stays white.
    Canvas canvas(10, 10, POINT{0, 0}, RECT{0, 0, 5, 5});
    EXPECT_EQ(SetPixel(canvas.dc, 2, 3, kRed), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 2, 3), kRed);
    EXPECT_EQ(SetPixel(canvas.dc, 7, 7, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc, 7, 7), CLR_INVALID);
    EXPECT_EQ(canvas.At(7, 7), kWhite);
}

TEST(Drawing, PatBltOperations) {
    struct Case {
        DWORD rop;
        COLORREF before;
        COLORREF after;
    };
    const Case cases[] = {
        {PATCOPY, kWhite, kBlue},    {BLACKNESS, kWhite, kBlack},
        {WHITENESS, kBlack, kWhite}, {DSTINVERT, kRed, RGB(0, 255, 255)},
        {PATINVERT, kBlue, kBlack},
    };
    // Every case gets a fresh canvas filled with `before` and a blue brush; (2,2) lies inside the
    // 3x3 block at (1,1) and shows the result, while (5,5) lies outside and must keep `before`.
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        canvas.Clear(c.before);
        Selected brush(canvas.dc, CreateSolidBrush(kBlue));
        ASSERT_TRUE(PatBlt(canvas.dc, 1, 1, 3, 3, c.rop)) << c.rop;
        EXPECT_EQ(canvas.At(2, 2), c.after) << c.rop;
        EXPECT_EQ(canvas.At(5, 5), c.before) << c.rop;
    }
}

// A hollow rectangle and a line that cross the label leave its text record; an opaque fill
// covering it drops the record.
TEST(Drawing, OpaqueFillsEraseTextRecordsButOutlinesDoNot) {
    Canvas canvas(50, 50);
    canvas.surface->AddText(TextRecord{RECT{10, 10, 30, 20}, u"label", kBlack});
    SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc, 5, 5, 40, 25);
    MoveToEx(canvas.dc, 0, 15, nullptr);
    LineTo(canvas.dc, 50, 15);
    EXPECT_EQ(canvas.surface->Texts().size(), 1u);
    const RECT cover{0, 0, 50, 50};
    FillRect(canvas.dc, &cover, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(canvas.surface->Texts().empty());
}

TEST(Objects, StockObjectsAndSelectionRules) {
    Canvas canvas(4, 4);
    // A new DC starts with the white brush, black pen and system font selected, and an unknown
    // stock index gives null.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetStockObject(12345), nullptr);

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
    // DeleteObject refuses a selected object, succeeds once it is deselected, fails the second
    // time, and the deleted handle can no longer be selected.
    EXPECT_FALSE(DeleteObject(brush));  // still selected
    SelectObject(canvas.dc, old);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));  // already gone
    EXPECT_EQ(SelectObject(canvas.dc, brush), nullptr);
    // Deleting a stock object reports success, yet the object stays alive with a type.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_NE(GetObjectType(GetStockObject(BLACK_BRUSH)), 0u);
}

// Each kind is deleted by its own call alone: another kind's call leaves it as it was.
TEST(Objects, DeleteDcAndDestroyIconTakeOnlyTheirOwnKind) {
    Canvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    // A brush passed as a DC or an icon, and a DC passed as an icon, are all refused, and the
    // brush still fills afterwards.
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(brush)));
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(brush)));
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(canvas.dc)));
    const RECT whole{0, 0, 4, 4};
    EXPECT_TRUE(FillRect(canvas.dc, &whole, brush));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_TRUE(DeleteObject(brush));

    // A memory DC made with no reference DC is deleted once; a second delete fails and the handle
    // then has no type.
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(GetObjectType(memory), 0u);
}

TEST(Objects, GetObjectDescribesPensBrushesBitmapsAndFonts) {
    HPEN pen = CreatePen(PS_SOLID, 3, kRed);
    LOGPEN logPen{};
    // GetObjectW returns the number of bytes it wrote, here the whole LOGPEN.
    EXPECT_EQ(GetObjectW(pen, sizeof(logPen), &logPen), static_cast<int>(sizeof(logPen)));
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    EXPECT_EQ(logPen.lopnColor, kRed);

    LOGBRUSH logBrush{};
    GetObjectW(GetStockObject(NULL_BRUSH), sizeof(logBrush), &logBrush);
    EXPECT_EQ(logBrush.lbStyle, BS_NULL);

    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 17, 9);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 17);
    EXPECT_EQ(info.bmHeight, 9);
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);

    LOGFONTW requested{};
    requested.lfHeight = -11;
    requested.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&requested);
    LOGFONTW described{};
    GetObjectW(font, sizeof(described), &described);
    // The description gives back the requested height, still negative, and the requested weight.
    EXPECT_EQ(described.lfHeight, -11);
    EXPECT_EQ(described.lfWeight, FW_BOLD);
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(bitmap), static_cast<HGDIOBJ>(font)}) {
        EXPECT_TRUE(DeleteObject(object));
    }
}

TEST(Objects, DeviceCapsFollowTheDisplay) {
    Canvas canvas(4, 4);
    // Display() hands back the shared configuration itself, so it is saved and restored to keep
    // other tests at the saved values, which read as 96 dpi.
    const DisplayConfig saved = Display();
    // The three fields come back as HORZRES 480, VERTRES 640 and both LOGPIXELS values 192.
    Display() = DisplayConfig{480, 640, 192};
    EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 192);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSX), 192);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, HORZRES), 480);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, VERTRES), 640);
    Display() = saved;
    EXPECT_EQ(GetDeviceCaps(canvas.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(canvas.dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

TEST(Objects, AttributesReturnTheirPreviousValues) {
    Canvas canvas(4, 4);
    EXPECT_EQ(SetBkMode(canvas.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(canvas.dc), TRANSPARENT);
    // An unknown background mode is rejected with 0.
    EXPECT_EQ(SetBkMode(canvas.dc, 99), 0);
    // A new DC starts with black text, a white background and opaque mode; each setter returns the
    // value it replaced, and a null DC gives CLR_INVALID.
    EXPECT_EQ(SetTextColor(canvas.dc, kRed), kBlack);
    EXPECT_EQ(SetBkColor(canvas.dc, kBlue), kWhite);
    EXPECT_EQ(GetTextColor(canvas.dc), kRed);
    EXPECT_EQ(SetTextColor(nullptr, kRed), CLR_INVALID);
}

}  // namespace
}  // namespace platform::gdi
