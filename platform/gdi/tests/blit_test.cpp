// Memory DCs, bitmaps and block transfers.
#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/image_bitmap.h"

namespace platform::gdi {
namespace {

using namespace testing;

// A memory DC with its own bitmap, painted in quadrants: red, blue / black, white.
class MemoryPicture {
  public:
    // The bitmap is selected into the memory DC, and the object it replaced is kept so the
    // destructor can restore it before deleting the bitmap and the DC.
    MemoryPicture(int width, int height) : dc(CreateCompatibleDC(nullptr)) {
        bitmap = CreateCompatibleBitmap(dc, width, height);
        old = SelectObject(dc, bitmap);
        // For an 8×8 picture each quadrant is 4×4. With odd sizes the right and bottom quadrants
        // get the extra pixel.
        Paint(RECT{0, 0, width / 2, height / 2}, kRed);
        Paint(RECT{width / 2, 0, width, height / 2}, kBlue);
        Paint(RECT{0, height / 2, width / 2, height}, kBlack);
        Paint(RECT{width / 2, height / 2, width, height}, kWhite);
    }
    ~MemoryPicture() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would free the same handles twice.
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;

    void Paint(const RECT& area, COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }

    HDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

TEST(Blit, BitBltCopiesWithOriginsAndClipping) {
    MemoryPicture picture(8, 8);
    Canvas canvas(30, 30, POINT{10, 10}, RECT{10, 10, 16, 30});
    ASSERT_TRUE(BitBlt(canvas.dc, 2, 2, 8, 8, picture.dc, 0, 0, SRCCOPY));
    // Logical (2,2) is surface (12,12); the clip stops at x 16.
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{12, 12, 16, 20}));
    EXPECT_EQ(canvas.At(12, 12), kRed);
    EXPECT_EQ(canvas.At(15, 19), kBlack);
    EXPECT_EQ(canvas.At(16, 12), kWhite);
}

TEST(Blit, SourceOffsetAndViewport) {
    MemoryPicture picture(8, 8);
    Canvas canvas(20, 20);
    // A viewport origin of −4 makes logical x 8 map to bitmap x 4, which is the blue quadrant.
    SetViewportOrgEx(picture.dc, -4, 0, nullptr);              // logical (4,0) is bitmap (0,0)
    BitBlt(canvas.dc, 0, 0, 4, 4, picture.dc, 8, 0, SRCCOPY);  // bitmap (4,0): blue
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 3), kBlue);
}

TEST(Blit, RasterOperationsCombineSourceAndDestination) {
    struct Case {
        DWORD rop;
        COLORREF destination;
        COLORREF expected;  // over the red quadrant
    };
    // Worked: red AND yellow is red; red OR blue is magenta; red XOR red is black; NOT red is cyan
    // whatever the destination; BLACKNESS ignores both.
    const Case cases[] = {
        {SRCAND, RGB(255, 255, 0), kRed}, {SRCPAINT, kBlue, RGB(255, 0, 255)},
        {SRCINVERT, kRed, kBlack},        {NOTSRCCOPY, kWhite, RGB(0, 255, 255)},
        {BLACKNESS, kWhite, kBlack},
    };
    for (const Case& c : cases) {
        MemoryPicture picture(4, 4);
        Canvas canvas(4, 4);
        canvas.Clear(c.destination);
        ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 2, 2, picture.dc, 0, 0, c.rop)) << c.rop;
        EXPECT_EQ(canvas.At(1, 1), c.expected) << c.rop;
    }
    MemoryPicture picture(4, 4);
    Canvas canvas(4, 4);
    // An unknown raster-op code and a null source DC both make BitBlt fail.
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 2, 2, picture.dc, 0, 0, 0x00123456));
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(Blit, StretchBltScalesByNearestPixel) {
    MemoryPicture picture(2, 2);  // one pixel per quadrant
    Canvas canvas(10, 10);
    // Each source pixel covers a 4×4 block. For example, x 3 maps to 3·2/8 = 0 and x 4 maps to 1.
    // (8,8) lies outside the destination and is expected to stay white.
    ASSERT_TRUE(StretchBlt(canvas.dc, 0, 0, 8, 8, picture.dc, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(4, 0), kBlue);
    EXPECT_EQ(canvas.At(0, 7), kBlack);
    EXPECT_EQ(canvas.At(8, 8), kWhite);
}

TEST(Blit, ScrollWithinOneDc) {
    Canvas canvas(10, 10);
    const RECT top{0, 0, 10, 2};
    FillRect(canvas.dc, &top, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    canvas.surface->AddText(TextRecord{RECT{0, 0, 10, 2}, u"line", kBlack});
    // Rows 0..6 move to 3..9, which overlap downward within one DC. Black rows 0–1 land on 3–4,
    // and row 5 receives the old white row 2. The original text record stays, and the carried copy
    // is appended with top 3.
    ASSERT_TRUE(BitBlt(canvas.dc, 0, 3, 10, 7, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.At(5, 3), kBlack);
    EXPECT_EQ(canvas.At(5, 4), kBlack);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    ASSERT_EQ(canvas.surface->Texts().size(), 2u);
    EXPECT_EQ(canvas.surface->Texts()[1].rect.top, 3);
}

TEST(Blit, TransparentImageSkipsTheKeyColourFromABitmapOrADc) {
    MemoryPicture picture(4, 4);
    for (bool fromBitmap : {true, false}) {
        Canvas canvas(10, 10);
        canvas.Clear(RGB(0, 255, 0));
        if (fromBitmap) {
            // The bitmap is taken out of its DC here and reselected after the check.
            SelectObject(picture.dc, picture.old);  // a bitmap is used on its own
        }
        const HANDLE source =
            fromBitmap ? static_cast<HANDLE>(picture.bitmap) : static_cast<HANDLE>(picture.dc);
        ASSERT_TRUE(TransparentImage(canvas.dc, 1, 1, 8, 8, source, 0, 0, 4, 4, kWhite));
        EXPECT_EQ(canvas.At(1, 1), kRed);
        EXPECT_EQ(canvas.At(5, 1), kBlue);
        EXPECT_EQ(canvas.At(1, 5), kBlack);
        // (6,6) maps to source (5·4/8, 5·4/8) = (2,2), in the white quadrant, so the green
        // background shows through.
        EXPECT_EQ(canvas.At(6, 6), RGB(0, 255, 0));  // white is transparent
        if (fromBitmap) {
            SelectObject(picture.dc, picture.bitmap);
        }
    }
}

TEST(Blit, ABitmapBelongsToOneMemoryDc) {
    MemoryPicture picture(4, 4);
    HDC other = CreateCompatibleDC(nullptr);
    // A bitmap held by one memory DC is refused by another, while reselecting it where it already
    // is returns it as the previous object.
    EXPECT_EQ(SelectObject(other, picture.bitmap), nullptr);
    EXPECT_EQ(SelectObject(picture.dc, picture.bitmap), picture.bitmap);  // already there
    Canvas canvas(4, 4);
    EXPECT_EQ(SelectObject(canvas.dc, CreateCompatibleBitmap(nullptr, 2, 2)), nullptr)
        << "only memory DCs take bitmaps";
    EXPECT_EQ(GetObjectType(other), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(canvas.dc), OBJ_DC);
    EXPECT_TRUE(DeleteDC(other));
    // A second delete of the same handle fails.
    EXPECT_FALSE(DeleteDC(other));
}

TEST(Blit, BitmapSizesAreBounded) {
    HBITMAP empty = CreateCompatibleBitmap(nullptr, 0, 0);
    BITMAP info{};
    GetObjectW(empty, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 1);  // as documented: zero gives 1 x 1
    DeleteObject(empty);
    // 8000×8000 is also refused, so the size limit lies below 64 million pixels.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 8000, 8000), nullptr);
}

TEST(Blit, ImageBecomesABitmapOverABackground) {
    Image image;
    image.width = 2;
    image.height = 1;
    // Alpha sits in the top byte. The second pixel has alpha 0, so it takes the white background.
    image.argb = {0xFFFF0000, 0x000000FF};  // opaque red, fully transparent
    HBITMAP bitmap = CreateBitmapFromImage(image, kWhite);
    ASSERT_NE(bitmap, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    EXPECT_EQ(GetPixel(memory, 0, 0), kRed);
    EXPECT_EQ(GetPixel(memory, 1, 0), kWhite);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    image.argb.pop_back();
    // One pixel for a 2×1 image is refused.
    EXPECT_EQ(CreateBitmapFromImage(image, kWhite), nullptr) << "pixel count must match";
}

}  // namespace
}  // namespace platform::gdi
