// Drawing an image list's pictures: masked pixels, the list's background, scaling and
// clipping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commctrl/image_list.h"
#include "win32/windows.h"

namespace {

constexpr int kSide = 6;
// The grey each canvas starts as. ColourOfLetter maps any unknown letter, '.' included, to it, so
// expected strings can mark untouched pixels.
constexpr COLORREF kUnder = RGB(128, 128, 128);
constexpr COLORREF kMaskColor = RGB(0, 255, 0);

COLORREF ColourOfLetter(char letter) {
    switch (letter) {
        case 'r':
            return RGB(255, 0, 0);
        case 'b':
            return RGB(0, 0, 255);
        case 'k':
            return RGB(0, 0, 0);
        case 'y':
            return RGB(255, 255, 0);
        default:
            return kUnder;
    }
}

// A memory DC on a kSide x kSide bitmap filled with kUnder.
struct Canvas {
    // Each canvas is a fresh memory DC filled with kUnder, so any pixel the drawing leaves alone
    // reads back as '.'.
    Canvas() {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, kSide, kSide);
        previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, kSide, kSide};
        HBRUSH brush = CreateSolidBrush(kUnder);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() {
        // Reselects the DC's original object first, so the bitmap is not selected when it is
        // deleted.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

// A 2 x 2 picture: red, masked (green) / blue, black.
HIMAGELIST TwoByTwoList() {
    // AddMasked judges transparency by colour alone, so the pixel set to kMaskColor at (1, 0)
    // becomes the picture's one masked pixel.
    HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ previous = SelectObject(dc, image);
    SetPixel(dc, 0, 0, ColourOfLetter('r'));
    SetPixel(dc, 1, 0, kMaskColor);
    SetPixel(dc, 0, 1, ColourOfLetter('b'));
    SetPixel(dc, 1, 1, ColourOfLetter('k'));
    SelectObject(dc, previous);
    DeleteDC(dc);
    ImageList_AddMasked(list, image, kMaskColor);
    DeleteObject(image);
    return list;
}

// A bitmap of `rows` strings of letters (ColourOfLetter; 'g' is kMaskColor, 'w' white).
HBITMAP BitmapOfLetters(const std::vector<std::string>& rows) {
    // Every row is taken to be as long as the first.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // 'g' and 'w' are handled here because ColourOfLetter turns both into kUnder.
            SetPixel(dc, x, y,
                     letter == 'g'   ? kMaskColor
                     : letter == 'w' ? RGB(255, 255, 255)
                                     : ColourOfLetter(letter));
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    return bitmap;
}

struct DrawCase {
    const char* name;
    POINT at;
    int scale;
    COLORREF background;
    UINT style;
    RECT clip;
    const char* expected;  // kSide rows of kSide letters; '.' is the pixel underneath
};

TEST(ImageList, PicturesDrawTheirPixelsScaledAndClippedWithMaskedOnesAsAsked) {
    const RECT whole{0, 0, kSide, kSide};
    // In the clip case the picture covers x 1..5 and y 1..5, and the clip leaves x 2..4 and y
    // 0..4. Surface column 2 reads picture column 0 and column 3 reads column 1, which is masked
    // in the first picture row.
    const std::vector<DrawCase> cases = {
        {"plain",
         {1, 1},
         1,
         CLR_NONE,
         ILD_NORMAL,
         whole,
         "......"
         ".r...."
         ".bk..."
         "......"
         "......"
         "......"},
        {"scaled",
         {1, 1},
         2,
         CLR_NONE,
         ILD_NORMAL,
         whole,
         "......"
         ".rr..."
         ".rr..."
         ".bbkk."
         ".bbkk."
         "......"},
        {"scaled, cut by the bitmap's edges",
         {-1, 3},
         2,
         CLR_NONE,
         ILD_NORMAL,
         whole,
         "......"
         "......"
         "......"
         "r....."
         "r....."
         "bkk..."},
        {"scaled, cut by the clip",
         {1, 1},
         2,
         CLR_NONE,
         ILD_NORMAL,
         {2, 0, 4, 4},
         "......"
         "..r..."
         "..r..."
         "..bk.."
         "......"
         "......"},
        {"masked pixels in the list's background",
         {1, 1},
         1,
         ColourOfLetter('y'),
         ILD_NORMAL,
         whole,
         "......"
         ".ry..."
         ".bk..."
         "......"
         "......"
         "......"},
        {"masked pixels left transparent on request",
         {1, 1},
         1,
         ColourOfLetter('y'),
         ILD_TRANSPARENT,
         whole,
         "......"
         ".r...."
         ".bk..."
         "......"
         "......"
         "......"},
    };
    // One list serves every case; only its background changes between them.
    HIMAGELIST list = TwoByTwoList();
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set per case, because the shared list keeps the previous case's background.
        ImageList_SetBkColor(list, c.background);
        Canvas canvas;
        // For every case except the clip case, the clip is the whole canvas and changes nothing.
        IntersectClipRect(canvas.dc, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
        ASSERT_TRUE(
            platform::commctrl::DrawImage(list, 0, canvas.dc, c.at.x, c.at.y, c.scale, c.style));
        SelectClipRgn(canvas.dc, nullptr);  // GetPixel reads only inside the clip
        const std::string expected = c.expected;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                EXPECT_EQ(GetPixel(canvas.dc, x, y),
                          ColourOfLetter(expected[static_cast<std::size_t>(y * kSide + x)]))
                    << "at " << x << "," << y;
            }
        }
    }
    ImageList_Destroy(list);
}

struct StripCase {
    const char* name;
    std::vector<std::string> mask;  // none: the strip's kMaskColor pixels are masked
    const char* expected;           // the second picture drawn transparent at (1, 1)
};

// Every picture of a strip takes its own columns of the image and of the mask.
TEST(ImageList, AStripAddsEachPictureWithItsOwnColumnsAndMask) {
    // Two 2x2 pictures: columns 0-1 give "rb"/"kk", and columns 2-3 give "yg"/"br". Only the
    // second picture is checked.
    const std::vector<std::string> strip = {"rbyg", "kkbr"};
    // By colour, only the green pixel is masked. The first bitmap mask is white at (0, 0) and (1,
    // 1) of the second picture, leaving its green and blue pixels. The narrow mask reaches only
    // the first picture, so the second one draws whole, green included.
    const std::vector<StripCase> cases = {
        {"masked by colour",
         {},
         "......"
         ".y...."
         ".br..."
         "......"
         "......"
         "......"},
        {"masked by a bitmap",
         {"kkwk", "kkkw"},
         "......"
         "..g..."
         ".b...."
         "......"
         "......"
         "......"},
        {"masked by a bitmap narrower than the strip",
         {"ww", "ww"},
         "......"
         ".yg..."
         ".br..."
         "......"
         "......"
         "......"},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so the strip always starts at index 0.
        HIMAGELIST list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 2, 0);
        HBITMAP image = BitmapOfLetters(strip);
        if (c.mask.empty()) {
            EXPECT_EQ(ImageList_AddMasked(list, image, kMaskColor), 0);
        } else {
            HBITMAP mask = BitmapOfLetters(c.mask);
            EXPECT_EQ(ImageList_Add(list, image, mask), 0);
            DeleteObject(mask);
        }
        DeleteObject(image);
        // A 4-wide strip at width 2 gives exactly two pictures.
        ASSERT_EQ(ImageList_GetImageCount(list), 2);
        Canvas canvas;
        // Drawn transparent, so masked pixels keep the canvas's kUnder rather than showing the
        // list's background.
        ASSERT_TRUE(platform::commctrl::DrawImage(list, 1, canvas.dc, 1, 1, 1, ILD_TRANSPARENT));
        const std::string expected = c.expected;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const char letter = expected[static_cast<std::size_t>(y * kSide + x)];
                // 'g' is mapped here because ColourOfLetter would give kUnder.
                EXPECT_EQ(GetPixel(canvas.dc, x, y),
                          letter == 'g' ? kMaskColor : ColourOfLetter(letter))
                    << "at " << x << "," << y;
            }
        }
        ImageList_Destroy(list);
    }
}

}  // namespace
