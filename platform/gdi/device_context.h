// The state behind an HDC: where it draws, how it clips and what is selected into it.
#pragma once

#include <memory>

#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"

namespace platform::gdi {

struct DeviceContext : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Dc;
    DeviceContext(std::shared_ptr<Surface> target, POINT surfaceOrigin, const RECT& surfaceClip,
                  bool isMemory);
    ~DeviceContext() override;

    // Logical coordinates to surface coordinates.
    POINT ToSurface(int x, int y) const {
        return POINT{x + origin.x + viewport.x, y + origin.y + viewport.y};
    }
    RECT ToSurface(const RECT& r) const {
        return Moved(r, origin.x + viewport.x, origin.y + viewport.y);
    }
    RECT ToLogical(const RECT& r) const {
        return Moved(r, -(origin.x + viewport.x), -(origin.y + viewport.y));
    }
    // What drawing may touch now, in surface coordinates (the surface may have been resized).
    RECT DrawableArea() const {
        return Intersection(clip, RECT{0, 0, surface->Width(), surface->Height()});
    }

    // Swaps the selected object of its kind and returns the previous one.
    std::shared_ptr<GdiObject> Select(std::shared_ptr<GdiObject> object);

    std::shared_ptr<Surface> surface;
    const bool memory;
    POINT origin;     // surface position of device (0,0)
    RECT deviceClip;  // the clip the DC was made with (surface coordinates)
    RECT clip;        // deviceClip narrowed by clip regions (surface coordinates)
    POINT viewport{0, 0};
    POINT penPosition{0, 0};
    std::shared_ptr<Pen> pen;
    std::shared_ptr<Brush> brush;
    std::shared_ptr<Font> font;
    std::shared_ptr<Bitmap> bitmap;  // memory DCs only
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP;
};

std::shared_ptr<DeviceContext> FindDc(HDC hdc);

// The stock objects a new DC starts with, and the rest of GetStockObject; nullptr for an
// unknown index.
std::shared_ptr<GdiObject> StockObject(int object);
constexpr int kStockBitmap = 0x1000;  // the 1 x 1 bitmap of a new memory DC

// Bitmaps and pictures larger than this are refused, so a bad size cannot exhaust memory.
constexpr int kMaxBitmapSide = 8192;
constexpr long long kMaxBitmapPixels = 16LL * 1024 * 1024;
inline bool IsReasonableBitmapSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<long long>(width) * height <= kMaxBitmapPixels;
}

// A bitmap of its own surface (black); nullptr when the size is too large.
std::shared_ptr<Bitmap> MakeBitmap(int width, int height);

// Resolved font of a DC (its selected font, or the system font); nullptr if no font file
// could be opened.
std::shared_ptr<FontInstance> SelectedFontInstance(DeviceContext& dc);

}  // namespace platform::gdi
