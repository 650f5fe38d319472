// Creating and releasing device contexts.
#include "gdi/device_context.h"

namespace platform::gdi {
namespace {

// The whole surface in surface coordinates, from (0,0) to its width and height.
RECT WholeSurface(const Surface& surface) {
    return RECT{0, 0, surface.Width(), surface.Height()};
}

// The old object's count is lowered before the slot changes and the new one's raised after, so
// reselecting the held object leaves its count unchanged. The cast relies on the caller matching T
// to the object's kind, as Select does.
template <class T>
void Hold(std::shared_ptr<T>& slot, std::shared_ptr<GdiObject> object) {
    if (slot) {
        --slot->selections;
    }
    slot = std::static_pointer_cast<T>(std::move(object));
    ++slot->selections;
}

}  // namespace

// The stock pen, brush and font are held through Select, so their selection counts rise like any
// other, and the destructor lowers them again.
DeviceContext::DeviceContext(std::shared_ptr<Surface> target, POINT surfaceOrigin,
                             const RECT& surfaceClip, bool isMemory)
    : GdiObject(kKind),
      surface(std::move(target)),
      memory(isMemory),
      origin(surfaceOrigin),
      deviceClip(surfaceClip),
      clip(surfaceClip) {
    Select(StockObject(BLACK_PEN));
    Select(StockObject(WHITE_BRUSH));
    Select(StockObject(SYSTEM_FONT));
}

// Lowers the count of each object still selected, skipping empty slots such as a surface DC's
// bitmap.
DeviceContext::~DeviceContext() {
    for (GdiObject* held :
         {static_cast<GdiObject*>(pen.get()), static_cast<GdiObject*>(brush.get()),
          static_cast<GdiObject*>(font.get()), static_cast<GdiObject*>(bitmap.get())}) {
        if (held != nullptr) {
            --held->selections;
        }
    }
}

std::shared_ptr<GdiObject> DeviceContext::Select(std::shared_ptr<GdiObject> object) {
    std::shared_ptr<GdiObject> previous;
    // An object of any other kind changes nothing and returns an empty pointer.
    switch (object->kind) {
        case ObjectKind::Pen:
            previous = pen;
            Hold(pen, std::move(object));
            break;
        case ObjectKind::Brush:
            previous = brush;
            Hold(brush, std::move(object));
            break;
        case ObjectKind::Font:
            previous = font;
            Hold(font, std::move(object));
            break;
        case ObjectKind::Bitmap:
            previous = bitmap;
            Hold(bitmap, std::move(object));
            // A bitmap retargets the DC to its own surface: origin and both clips are reset to
            // cover all of it, dropping any clip set before.
            surface = bitmap->surface;
            origin = POINT{0, 0};
            deviceClip = WholeSurface(*surface);
            clip = deviceClip;
            break;
        default:
            break;
    }
    return previous;
}

std::shared_ptr<DeviceContext> FindDc(HDC hdc) {
    return Find<DeviceContext>(hdc);
}

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const RECT& clip) {
    if (!surface) {
        return nullptr;
    }
    return Make<HDC, DeviceContext>(std::move(surface), origin, clip, false);
}

std::shared_ptr<Bitmap> MakeBitmap(int width, int height) {
    // Either side zero or below makes the whole bitmap 1 x 1: 0 x 50 becomes 1 x 1, not 1 x 50.
    if (width <= 0 || height <= 0) {
        width = 1;  // as documented: a zero size gives a 1 x 1 bitmap
        height = 1;
    }
    // A size over the side or pixel limits yields no bitmap.
    if (!IsReasonableBitmapSize(width, height)) {
        return nullptr;
    }
    return std::make_shared<Bitmap>(std::make_shared<Surface>(width, height));
}

}  // namespace platform::gdi

using platform::gdi::DeviceContext;

HDC CreateCompatibleDC(HDC) {
    // The handle argument plays no part. The constructor's 1 x 1 clip is replaced when the Select
    // below holds the stock bitmap and resets origin and clip from its surface.
    auto defaultBitmap = platform::gdi::StockObject(platform::gdi::kStockBitmap);
    auto dc = std::make_shared<DeviceContext>(
        std::static_pointer_cast<platform::gdi::Bitmap>(defaultBitmap)->surface, POINT{0, 0},
        RECT{0, 0, 1, 1}, true);
    dc->Select(defaultBitmap);
    return static_cast<HDC>(platform::gdi::Register(std::move(dc)));
}

BOOL DeleteDC(HDC hdc) {
    // Returns TRUE only when Take finds a DC for the handle.
    return platform::gdi::Take<DeviceContext>(hdc) ? TRUE : FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // The DC argument plays no part, and a refused size returns a null handle.
    auto bitmap = platform::gdi::MakeBitmap(width, height);
    return bitmap ? static_cast<HBITMAP>(platform::gdi::Register(std::move(bitmap))) : nullptr;
}
