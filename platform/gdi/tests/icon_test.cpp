// Icons and bitmaps loaded from a registered resource module.
#include <gtest/gtest.h>

#include "canvas.h"
#include "gdi/image_bitmap.h"

namespace platform::gdi {
namespace {

using namespace testing;

// Resource ids in the registered module: a group with 16 and 32 px icons, a group with one 16 px
// icon, and a bitmap.
constexpr UINT kGroup = 130;
constexpr UINT kSingleSize = 131;
constexpr UINT kBitmap = 129;

// A square image of size by size, all of one ARGB colour.
Image Solid(int size, std::uint32_t argb) {
    Image image;
    image.width = size;
    image.height = size;
    image.argb.assign(static_cast<std::size_t>(size) * size, argb);
    return image;
}

// Each icon size has its own colour, so the chosen image shows in the pixels.
HINSTANCE Resources() {
    // Registered once per process, on first use, and every test shares the handle.
    static const HINSTANCE instance = [] {
        ResourceModule module;
        module.iconGroups[kGroup] = {Solid(16, 0xFFFF0000), Solid(32, 0xFF0000FF)};
        Image halfAlpha = Solid(16, 0x80000000);
        // The rest of this icon is black at alpha 0x80. The drawing test reads both the
        // transparent corner and the half-black middle.
        halfAlpha.argb[0] = 0x00000000;  // fully transparent corner
        module.iconGroups[kSingleSize] = {halfAlpha};
        Image bitmap = Solid(20, 0xFF00FF00);
        // The white corner is the colour the transparent-image test makes see-through.
        bitmap.argb[0] = 0xFFFFFFFF;
        module.bitmaps[kBitmap] = bitmap;
        return RegisterResourceModule(module);
    }();
    return instance;
}

COLORREF IconColour(int width, int height) {
    HICON icon = static_cast<HICON>(
        LoadImageW(Resources(), MAKEINTRESOURCEW(kGroup), IMAGE_ICON, width, height, 0));
    EXPECT_NE(icon, nullptr);
    Canvas canvas(40, 40);
    // Width and height 0 draw at the loaded icon's own size. The ink's right and bottom edges then
    // show the size LoadImageW produced.
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    const RECT ink = canvas.InkBounds(kWhite);
    EXPECT_EQ(ink.right, width);
    EXPECT_EQ(ink.bottom, height);
    DestroyIcon(icon);
    return canvas.At(0, 0);
}

TEST(Icons, GroupPicksTheNearestSizeAndScales) {
    EXPECT_EQ(IconColour(16, 16), RGB(255, 0, 0));
    EXPECT_EQ(IconColour(32, 32), RGB(0, 0, 255));
    // 20 is 4 away from 16 and 12 away from 32, so the red 16 px image is chosen and scaled up.
    EXPECT_EQ(IconColour(20, 20), RGB(255, 0, 0));  // scaled up from 16
    // 30 is 2 away from 32, so the blue 32 px image is chosen and scaled down.
    EXPECT_EQ(IconColour(30, 30), RGB(0, 0, 255));  // scaled down from 32
}

TEST(Icons, LoadIconGivesTheSystemSize) {
    HICON icon = LoadIconW(Resources(), MAKEINTRESOURCEW(kGroup));
    Canvas canvas(40, 40);
    DrawIcon(canvas.dc, 0, 0, icon);
    // LoadIconW gives the 32 px size, as the ink covers 0 to 32 on both axes.
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{0, 0, 32, 32}));
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    EXPECT_TRUE(DestroyIcon(icon));
    // A second destroy of the same handle fails.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icons, DrawIconExBlendsByAlpha) {
    HICON icon = static_cast<HICON>(LoadImageW(Resources(), MAKEINTRESOURCEW(kSingleSize),
                                               IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    Canvas canvas(40, 40);
    ASSERT_TRUE(DrawIconEx(canvas.dc, 4, 4, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.At(4, 4), kWhite);                // transparent
    // Alpha 0x80 black over white: 255 * (1 - 128 / 255) = 127 in each channel.
    EXPECT_EQ(canvas.At(10, 10), RGB(127, 127, 127));  // half black over white
    canvas.Clear(kWhite);
    // Drawn at half size, the ink covers only 8 by 8 pixels from (4, 4).
    DrawIconEx(canvas.dc, 4, 4, icon, 8, 8, 0, nullptr, DI_NORMAL);
    EXPECT_TRUE(SameRect(canvas.InkBounds(kWhite), RECT{4, 4, 12, 12}));
    DestroyIcon(icon);
}

TEST(Icons, MissingResourcesAndBadNamesGiveNull) {
    EXPECT_EQ(LoadImageW(Resources(), MAKEINTRESOURCEW(999), IMAGE_ICON, 16, 16, 0), nullptr);
    // A string name, not a numeric id, and the module has none by that name.
    EXPECT_EQ(LoadImageW(Resources(), u"named", IMAGE_ICON, 16, 16, 0), nullptr);
    // A handle that no registration returned.
    EXPECT_EQ(LoadImageW(reinterpret_cast<HINSTANCE>(0x1234), MAKEINTRESOURCEW(kGroup), IMAGE_ICON,
                         16, 16, 0),
              nullptr);
    // kGroup is an icon group, not a bitmap, so loading it as a bitmap fails.
    EXPECT_EQ(LoadBitmapW(Resources(), MAKEINTRESOURCEW(kGroup)), nullptr);
    EXPECT_FALSE(DrawIconEx(nullptr, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
    // The 100000 px request fails instead of scaling.
    EXPECT_EQ(LoadImageW(Resources(), MAKEINTRESOURCEW(kGroup), IMAGE_ICON, 100000, 100000, 0),
              nullptr);
    HICON icon = LoadIconW(Resources(), MAKEINTRESOURCEW(kGroup));
    Canvas canvas(8, 8);
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, icon, -5, 4, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DrawIconEx(canvas.dc, 0, 0, icon, 100000, 100000, 0, nullptr, DI_NORMAL));
    // None of the refused draws may leave a pixel on the canvas.
    EXPECT_EQ(canvas.CountNot(kWhite, RECT{0, 0, 8, 8}), 0);
    DestroyIcon(icon);
}

TEST(Icons, BitmapResourceDrawsWithTransparentImage) {
    HBITMAP bitmap = LoadBitmapW(Resources(), MAKEINTRESOURCEW(kBitmap));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 20);
    Canvas canvas(40, 40);
    canvas.Clear(kBlue);
    // The 20 by 20 source is stretched to 20 by 40 at x 10. Source pixels that are white are
    // skipped.
    TransparentImage(canvas.dc, 10, 0, 20, 40, bitmap, 0, 0, 20, 20, kWhite);
    // (10, 0) is where the white corner of the source lands.
    EXPECT_EQ(canvas.At(10, 0), kBlue);  // the white corner is see-through
    EXPECT_EQ(canvas.At(15, 30), RGB(0, 255, 0));
    // (5, 5) lies left of the destination rectangle.
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    DeleteObject(bitmap);
}

TEST(Icons, CreateIconIndirectUsesTheMask) {
    HBITMAP color = CreateCompatibleBitmap(nullptr, 4, 4);
    HBITMAP mask = CreateCompatibleBitmap(nullptr, 4, 4);
    HDC memory = CreateCompatibleDC(nullptr);
    // The old bitmap is saved so that it can go back in, releasing both bitmaps before they are
    // used for the icon.
    HGDIOBJ old = SelectObject(memory, color);
    const RECT all{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(memory, &all, red);
    SelectObject(memory, mask);
    const RECT rightHalf{2, 0, 4, 4};
    // The mask is white on columns 2 and 3. White mask pixels let the background show through.
    FillRect(memory, &rightHalf, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(memory, old);
    // TRUE for an icon, a hotspot of (0, 0), then the mask and colour bitmaps.
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    Canvas canvas(4, 4);
    canvas.Clear(kBlue);
    DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    // Column 3 is under the white half of the mask, so the blue canvas shows.
    EXPECT_EQ(canvas.At(3, 0), kBlue);
    DestroyIcon(icon);
    DeleteObject(red);
    DeleteObject(color);
    DeleteObject(mask);
    DeleteDC(memory);
}

TEST(Icons, ScaleImageAveragesAreasAndIgnoresTransparentColour) {
    Image image;
    image.width = 2;
    image.height = 1;
    image.argb = {0xFFFF0000, 0x0000FF00};  // red, transparent green
    // Two pixels averaged into one: (255 + 0) / 2 rounds to alpha 0x80. The colour is weighted by
    // alpha, so the transparent green adds nothing.
    const Image scaled = ScaleImage(image, 1, 1);
    ASSERT_EQ(scaled.argb.size(), 1u);
    EXPECT_EQ(scaled.argb[0], 0x80FF0000u);  // half covered, still pure red
}

}  // namespace
}  // namespace platform::gdi
