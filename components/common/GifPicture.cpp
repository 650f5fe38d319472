/*
 * Draws a shared decoded animation through GDI. The bitmap for each frame is made lazily by
 * BitmapOf under mutex_, with a key colour standing in for transparency. Draw wraps the frame
 * index, gets or makes that bitmap, and copies it with TransparentImage. The destructor frees
 * whatever bitmaps were made.
 */
#include "GifPicture.h"

#include <unordered_set>

#include "win32/gdi.h"

namespace {

COLORREF ColorOf(std::uint32_t argb) {
    // Drops alpha and reorders the bytes into a COLORREF.
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8),
               static_cast<BYTE>(argb));
}

bool IsOpaque(std::uint32_t argb) {
    return (argb >> 24) != 0;
}

// Bitmaps have no alpha: transparent pixels get a colour that no visible pixel uses, and
// drawing leaves that colour out.
COLORREF UnusedColor(const std::vector<std::uint32_t>& pixels) {
    std::unordered_set<COLORREF> used;
    for (const std::uint32_t pixel : pixels) {
        if (IsOpaque(pixel)) {
            used.insert(ColorOf(pixel));
        }
    }
    // The search starts at magenta and steps by one within 24 bits until it finds a colour that no
    // opaque pixel of this frame has.
    COLORREF key = RGB(255, 0, 255);
    while (used.count(key) != 0) {
        key = (key + 1) & 0xFFFFFF;
    }
    return key;
}

}  // namespace

GifPicture::GifPicture(GifAnimation animation)
    : animation_(std::move(animation)), bitmaps_(animation_.frames.size()) {}

GifPicture::~GifPicture() {
    for (const FrameBitmap& frame : bitmaps_) {
        if (frame.bitmap != nullptr) {
            DeleteObject(frame.bitmap);
        }
    }
}

const GifPicture::FrameBitmap& GifPicture::BitmapOf(int frame) const {
    FrameBitmap& made = bitmaps_[frame];
    // A made bitmap is reused, and a null one is made now.
    if (made.bitmap != nullptr) {
        return made;
    }
    const std::vector<std::uint32_t>& pixels = animation_.frames[frame].pixels;
    made.transparentKey = UnusedColor(pixels);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, Width(), Height());
    HDC dc = CreateCompatibleDC(nullptr);
    // On a failed creation the entry keeps a null bitmap, so Draw draws nothing and the next call
    // tries again.
    if (bitmap == nullptr || dc == nullptr) {
        DeleteDC(dc);
        DeleteObject(bitmap);
        return made;
    }
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * Width() + x];
            SetPixel(dc, x, y, IsOpaque(pixel) ? ColorOf(pixel) : made.transparentKey);
        }
    }
    SelectObject(dc, previous);
    DeleteDC(dc);
    made.bitmap = bitmap;
    return made;
}

void GifPicture::Draw(HDC dc, const RECT& area, int frame) const {
    if (FrameCount() == 0) {
        return;
    }
    // Wraps in both directions: with 3 frames, 4 becomes 1 and -1 becomes 2.
    frame %= FrameCount();
    if (frame < 0) {
        frame += FrameCount();
    }
    std::lock_guard lock(mutex_);
    const FrameBitmap& made = BitmapOf(frame);
    if (made.bitmap != nullptr) {
        TransparentImage(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
                         made.bitmap, 0, 0, Width(), Height(), made.transparentKey);
    }
}

void GifPicture::PrepareAllFrames() const {
    std::lock_guard lock(mutex_);
    for (int frame = 0; frame < FrameCount(); ++frame) {
        BitmapOf(frame);
    }
}
