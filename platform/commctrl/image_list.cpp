/*
 * Keeps image lists in a handle table and turns bitmaps into stored pictures. AddStrip cuts a
 * bitmap into list-sized columns and reads their pixels straight from the bitmap's surface. For
 * each row it records the runs of pixels that its transparency test leaves shown. DrawImage clips
 * the scaled picture to the DC, fills it with the list's background if asked, and then copies only
 * those runs, scaled, into the surface rows. Each change that alters drawing calls MarkChanged,
 * which gives the list a fresh process-wide version, and the ImageList_ functions are thin entry
 * points onto these helpers.
 */
#include "image_list.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/raster.h"
#include "kernel/handle_table.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"

namespace platform::commctrl {

namespace {

HandleTable<ImageListData>& ImageLists() {
    return HandleTable<ImageListData>::Of();
}

void MarkChanged(ImageListData& list) {
    // One counter shared by all lists and incremented atomically, so no two changes get the same
    // version. It starts at 1, which leaves 0 free for ImageListVersion to mean no list.
    static std::atomic<std::uint64_t> last{0};
    list.version = ++last;
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    // A null or unknown bitmap measures 0 x 0. AddStrip then refuses it, because ImageList_Create
    // makes no list with a width or height below 1.
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return {0, 0};
    }
    return {info.bmWidth, info.bmHeight};
}

// Reads the pixels of `bitmap` at (x, y) of `size` from the bitmap itself, as GetPixel on
// a DC holding it would, without a DC and a handle look-up for every pixel; CLR_INVALID
// where the bitmap has none.
std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int x, int y, int width, int height) {
    // Each pixel starts as CLR_INVALID and is overwritten only inside the surface, so a region
    // running past the bitmap's edges keeps CLR_INVALID there.
    std::vector<COLORREF> pixels(static_cast<std::size_t>(width * height), CLR_INVALID);
    const std::shared_ptr<gdi::Bitmap> found = gdi::Find<gdi::Bitmap>(bitmap);
    if (!found) {
        return pixels;
    }
    const gdi::Surface& surface = *found->surface;
    auto out = pixels.begin();
    for (int row = y; row < y + height; ++row) {
        const bool rowInside = row >= 0 && row < surface.Height();
        for (int column = x; column < x + width; ++column, ++out) {
            if (rowInside && column >= 0 && column < surface.Width()) {
                *out = gdi::ColorOf(surface.Row(row)[column]);
            }
        }
    }
    return pixels;
}

// Adds the images of a strip; `isTransparent` decides each pixel's transparency.
template <typename IsTransparent>
int AddStrip(HIMAGELIST handle, HBITMAP image, IsTransparent isTransparent) {
    ImageListData* list = FindImageList(handle);
    const SIZE size = BitmapSize(image);
    // A bitmap narrower or shorter than one image adds nothing and returns -1.
    if (list == nullptr || size.cx < list->width || size.cy < list->height) {
        return -1;
    }
    // The index of the first new picture, which is returned. A list holding 3 pictures and given a
    // 48-wide strip at width 16 adds pictures 3, 4 and 5 and returns 3.
    const int first = static_cast<int>(list->pictures.size());
    // Only whole images are taken. A 40-wide strip at width 16 yields images at x = 0 and 16, and
    // its last 8 columns are dropped.
    for (int x = 0; x + list->width <= size.cx; x += list->width) {
        const std::vector<COLORREF> colours = ReadPixels(image, x, 0, list->width, list->height);
        ImageListData::Picture picture;
        picture.pixels.reserve(colours.size());
        // rowRuns starts at 0 and gains the running run count after each row, so row r's runs lie
        // between entries r and r + 1.
        picture.rowRuns.push_back(0);
        for (int row = 0; row < list->height; ++row) {
            bool inRun = false;
            for (int column = 0; column < list->width; ++column) {
                const std::size_t i = static_cast<std::size_t>(row * list->width + column);
                picture.pixels.push_back(gdi::PixelOf(colours[i]));
                // A shown pixel opens a run or extends the current one, and a transparent one ends
                // it. inRun resets on each row, so no run crosses rows. For example, the row "r g
                // b" with g transparent gives the runs {0,1} and {2,3}.
                const bool shown = !isTransparent(x, i, colours[i]);
                if (shown && !inRun) {
                    picture.runs.push_back({column, column + 1});
                } else if (shown) {
                    picture.runs.back().end = column + 1;
                }
                inRun = shown;
            }
            picture.rowRuns.push_back(picture.runs.size());
        }
        list->pictures.push_back(std::move(picture));
    }
    MarkChanged(*list);
    return first;
}

// Copies `width` screen pixels of a picture row drawn `scale` times as large, from `from`
// (screen pixels from the row's start) on.
void CopyScaled(const std::uint32_t* row, LONG from, LONG width, int scale, std::uint32_t* to) {
    if (scale == 1) {
        std::copy_n(row + from, width, to);
        return;
    }
    const LONG end = from + width;
    // Each step fills what is left of one source pixel's block. At scale 2, starting at 3 with
    // width 3: x = 3 writes one copy of column 1, then x = 4 writes two copies of column 2. This
    // lets a clipped left edge start in the middle of a block.
    for (LONG x = from; x < end;) {
        const LONG column = x / scale;
        const LONG next = std::min<LONG>((column + 1) * scale, end);
        to = std::fill_n(to, next - x, row[column]);
        x = next;
    }
}

}  // namespace

// Image lists belong to the user-interface thread, so a found list stays while it uses it.
ImageListData* FindImageList(HIMAGELIST list) {
    // Returns nullptr for an unknown or destroyed handle. The table's shared pointer is dropped
    // here, so the result stays valid only while the list stays in the table.
    return ImageLists().Find(list).get();
}

std::uint64_t ImageListVersion(HIMAGELIST list) {
    const ImageListData* data = FindImageList(list);
    return data == nullptr ? 0 : data->version;
}

bool DrawImage(HIMAGELIST list, int index, HDC dc, int x, int y, int scale, UINT style) {
    const ImageListData* data = FindImageList(list);
    // Fails for an unknown list, an index outside the pictures, or a scale below 1.
    if (data == nullptr || index < 0 || index >= static_cast<int>(data->pictures.size()) ||
        scale < 1) {
        return false;
    }
    const auto target = gdi::FindDc(dc);
    if (!target) {
        return false;
    }
    const ImageListData::Picture& picture = data->pictures[static_cast<std::size_t>(index)];
    // Masked pixels show the list's background unless it is CLR_NONE or the caller asked
    // for a transparent drawing.
    const bool fillMasked = data->background != CLR_NONE && !(style & ILD_TRANSPARENT);
    const POINT origin = target->ToSurface(x, y);
    // The scaled picture in surface coordinates, cut to the surface and to the DC's drawable area.
    // For example, a 2x2 picture at scale 2 from (-1, 3) spans x -1..3 and y 3..7, which clips to
    // x 0..3 and y 3..6 on a 6x6 bitmap.
    const RECT area = gdi::Clipped(
        *target->surface,
        RECT{origin.x, origin.y, origin.x + data->width * scale, origin.y + data->height * scale},
        target->DrawableArea());
    // Pixels alone, as SetPixel sets them: no text under them is taken away.
    if (gdi::IsEmptyArea(area)) {
        // A picture that is wholly clipped away still counts as drawn.
        return true;
    }
    const std::uint32_t background = gdi::PixelOf(data->background);
    for (LONG py = area.top; py < area.bottom; ++py) {
        std::uint32_t* pixels = target->surface->Row(py);
        if (fillMasked) {
            std::fill(pixels + area.left, pixels + area.right, background);
        }
        // Maps a surface row back to a picture row. With origin.y 1 and scale 2, surface rows 1
        // and 2 both read picture row 0. area.top is never above origin.y, so the division never
        // sees a negative value.
        const auto row = static_cast<std::size_t>((py - origin.y) / scale);
        const std::uint32_t* rowPixels =
            picture.pixels.data() + row * static_cast<std::size_t>(data->width);
        for (std::size_t r = picture.rowRuns[row]; r < picture.rowRuns[row + 1]; ++r) {
            const ImageListData::Picture::Run run = picture.runs[r];
            // Each run's scaled span, cut to the clipped area. The offset passed on is measured
            // from origin.x, so CopyScaled picks the right source column even when the run starts
            // partway through a block.
            const LONG left = std::max<LONG>(area.left, origin.x + run.begin * scale);
            const LONG right = std::min<LONG>(area.right, origin.x + run.end * scale);
            if (left < right) {
                CopyScaled(rowPixels, left - origin.x, right - left, scale, pixels + left);
            }
        }
    }
    return true;
}

}  // namespace platform::commctrl

using platform::commctrl::FindImageList;
using platform::commctrl::ImageListData;

// Sizes below 1 give no list. initial and grow only reserve room, and negative values count as 0.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto list = std::make_shared<ImageListData>();
    list->width = width;
    list->height = height;
    list->flags = flags;
    list->pictures.reserve(static_cast<std::size_t>(std::max(0, initial) + std::max(0, grow)));
    platform::commctrl::MarkChanged(*list);
    return platform::commctrl::ImageLists().Add<HIMAGELIST>(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    // FALSE for an unknown or already destroyed handle.
    return platform::commctrl::ImageLists().Remove(list) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    const ImageListData* data = FindImageList(list);
    if (data == nullptr) {
        return -1;
    }
    // Without ILC_MASK, or without a mask bitmap, every pixel is shown.
    if (!(data->flags & ILC_MASK) || mask == nullptr) {
        return platform::commctrl::AddStrip(list, image,
                                            [](int, std::size_t, COLORREF) { return false; });
    }
    const int width = data->width;
    const int height = data->height;
    const SIZE maskSize = platform::commctrl::BitmapSize(mask);
    // The mask is read once for the whole strip, no taller than one image, rather than once per
    // picture.
    const std::vector<COLORREF> maskPixels =
        platform::commctrl::ReadPixels(mask, 0, 0, maskSize.cx, std::min<int>(maskSize.cy, height));
    // Pixel i of the picture at strip column x maps to mask column x + i % width and row i /
    // width. For example, width 2, x = 2 and i = 3 give column 3, row 1. A pixel is masked only
    // where that mask pixel exists and is white, so a mask narrower than the strip leaves the
    // later pictures fully shown.
    return platform::commctrl::AddStrip(list, image, [&](int x, std::size_t i, COLORREF) {
        const int column = x + static_cast<int>(i) % width;
        const int row = static_cast<int>(i) / width;
        const std::size_t at = static_cast<std::size_t>(row * maskSize.cx + column);
        return column < maskSize.cx && at < maskPixels.size() &&
               (maskPixels[at] & 0xFFFFFF) == 0xFFFFFF;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
    // Compares red, green and blue only, ignoring the top byte of both colours.
    return platform::commctrl::AddStrip(list, image, [maskColor](int, std::size_t, COLORREF pixel) {
        return (pixel & 0xFFFFFF) == (maskColor & 0xFFFFFF);
    });
}

int ImageList_GetImageCount(HIMAGELIST list) {
    const ImageListData* data = FindImageList(list);
    return data == nullptr ? 0 : static_cast<int>(data->pictures.size());
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
    ImageListData* data = FindImageList(list);
    if (data == nullptr) {
        // CLR_NONE for an unknown list, the same value a new list's background holds.
        return CLR_NONE;
    }
    const COLORREF previous = data->background;
    data->background = color;
    platform::commctrl::MarkChanged(*data);
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    const ImageListData* data = FindImageList(list);
    return data == nullptr ? CLR_NONE : data->background;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
    const ImageListData* data = FindImageList(list);
    if (data == nullptr || width == nullptr || height == nullptr) {
        return FALSE;
    }
    *width = data->width;
    *height = data->height;
    return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    ImageListData* data = FindImageList(list);
    // -1 removes every picture. Any lower index, or one past the end, fails.
    if (data == nullptr || index < -1 || index >= static_cast<int>(data->pictures.size())) {
        return FALSE;
    }
    if (index == -1) {
        data->pictures.clear();
    } else {
        data->pictures.erase(data->pictures.begin() + index);
    }
    platform::commctrl::MarkChanged(*data);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    // Drawn unscaled.
    return platform::commctrl::DrawImage(list, index, dc, x, y, 1, style) ? TRUE : FALSE;
}
