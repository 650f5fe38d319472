// Pens, brushes, bitmaps and the handle-level object calls.
#include <array>
#include <cstring>
#include <mutex>

#include "gdi/device_context.h"
#include "gdi/system_font.h"

namespace platform::gdi {
namespace {

// Builds the object for one stock index. A null brush is a hollow brush; unknown indices give
// nullptr.
std::shared_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return std::make_shared<Brush>(false, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return std::make_shared<Brush>(false, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return std::make_shared<Brush>(false, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return std::make_shared<Brush>(false, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return std::make_shared<Brush>(false, RGB(0, 0, 0));
        case NULL_BRUSH:
            return std::make_shared<Brush>(true, RGB(0, 0, 0));
        case WHITE_PEN:
            return std::make_shared<Pen>(PS_SOLID, 1, RGB(255, 255, 255));
        case BLACK_PEN:
            return std::make_shared<Pen>(PS_SOLID, 1, RGB(0, 0, 0));
        case NULL_PEN:
            return std::make_shared<Pen>(PS_NULL, 1, RGB(0, 0, 0));
        case SYSTEM_FONT:
            return std::make_shared<Font>(SystemFontRequest());
        case kStockBitmap:
            return MakeBitmap(1, 1);
        default:
            return nullptr;
    }
}

}  // namespace

std::shared_ptr<GdiObject> StockObject(int index) {
    // Each is made on first use and never replaced, so every later use reads it without
    // taking a lock: every new DC asks for three.
    struct Slot {
        std::once_flag made;
        std::shared_ptr<GdiObject> object;
    };
    // Indices 0 through SYSTEM_FONT have one slot each; kStockBitmap is checked first and has a
    // slot of its own.
    static std::array<Slot, SYSTEM_FONT + 1> objects;
    static Slot bitmap;
    Slot* slot = nullptr;
    if (index == kStockBitmap) {
        slot = &bitmap;
    } else if (index >= 0 && index < static_cast<int>(objects.size())) {
        slot = &objects[static_cast<std::size_t>(index)];
    } else {
        return nullptr;
    }
    // Concurrent first callers wait for one construction. If MakeStock returns nullptr, call_once
    // does not run again, so that index always gives nullptr.
    std::call_once(slot->made, [slot, index] {
        slot->object = MakeStock(index);
        if (slot->object) {
            // The stock flag makes DeleteObject report success without unregistering, and lets a
            // stock bitmap be selected into more than one DC.
            slot->object->stock = true;
            Register(slot->object);
        }
    });
    return slot->object;
}

namespace {

// With a null buffer, it returns the size the struct needs. Otherwise it copies at most bufferSize
// bytes and returns the count copied: an 8-byte buffer for a 16-byte struct gets 8.
template <class T>
int CopyOut(const T& value, int bufferSize, LPVOID buffer) {
    if (buffer == nullptr) {
        return static_cast<int>(sizeof(T));
    }
    const int size = std::min(bufferSize, static_cast<int>(sizeof(T)));
    if (size <= 0) {
        return 0;
    }
    std::memcpy(buffer, &value, static_cast<std::size_t>(size));
    return size;
}

}  // namespace
}  // namespace platform::gdi

namespace gdi = platform::gdi;

HGDIOBJ GetStockObject(int object) {
    return gdi::HandleOf(gdi::StockObject(object));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    // The high byte of the COLORREF is dropped.
    return gdi::Make<HBRUSH, gdi::Brush>(false, color & 0xFFFFFF);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_NULL) {
        style = PS_SOLID;  // dashed styles draw solid here
    }
    // A width below 1 is raised to 1.
    return gdi::Make<HPEN, gdi::Pen>(style, std::max(width, 1), color & 0xFFFFFF);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    auto dc = gdi::FindDc(hdc);
    auto selected = gdi::FindObject(object);
    if (!dc || !selected) {
        return nullptr;
    }
    switch (selected->kind) {
        case gdi::ObjectKind::Region:
            // Regions are not selected; they become the clip region, and SelectClipRgn's int
            // result is returned in the handle.
            return reinterpret_cast<HGDIOBJ>(
                static_cast<INT_PTR>(SelectClipRgn(hdc, static_cast<HRGN>(object))));
        case gdi::ObjectKind::Bitmap:
            // A bitmap belongs to one memory DC at a time.
            if (dc->bitmap == selected) {
                return object;
            }
            // Only a memory DC takes a bitmap, and a bitmap selected elsewhere is refused unless
            // it is a stock one.
            if (!dc->memory || (selected->selections > 0 && !selected->stock)) {
                return nullptr;
            }
            break;
        case gdi::ObjectKind::Pen:
        case gdi::ObjectKind::Brush:
        case gdi::ObjectKind::Font:
            break;
        default:
            return nullptr;
    }
    // Select returns what was selected before, which becomes the result handle.
    return gdi::HandleOf(dc->Select(std::move(selected)));
}

BOOL DeleteObject(HGDIOBJ object) {
    auto found = gdi::FindObject(object);
    // DCs and icons have their own destroy calls, so DeleteObject refuses them.
    if (!found || found->kind == gdi::ObjectKind::Dc || found->kind == gdi::ObjectKind::Icon) {
        return FALSE;
    }
    if (found->stock) {
        return TRUE;
    }
    if (found->selections > 0) {
        return FALSE;  // as documented: still selected into a DC
    }
    return gdi::Unregister(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) {
    auto found = gdi::FindObject(object);
    if (!found) {
        return 0;
    }
    switch (found->kind) {
        case gdi::ObjectKind::Pen:
            return OBJ_PEN;
        case gdi::ObjectKind::Brush:
            return OBJ_BRUSH;
        case gdi::ObjectKind::Font:
            return OBJ_FONT;
        case gdi::ObjectKind::Bitmap:
            return OBJ_BITMAP;
        case gdi::ObjectKind::Region:
            return OBJ_REGION;
        case gdi::ObjectKind::Dc:
            // One object kind covers both DC types; the memory flag tells them apart.
            return std::static_pointer_cast<gdi::DeviceContext>(found)->memory ? OBJ_MEMDC : OBJ_DC;
        default:
            return 0;
    }
}

int GetObjectW(HGDIOBJ object, int bufferSize, LPVOID buffer) {
    auto found = gdi::FindObject(object);
    if (!found) {
        return 0;
    }
    switch (found->kind) {
        case gdi::ObjectKind::Pen: {
            const auto& pen = static_cast<const gdi::Pen&>(*found);
            // LOGPEN carries the width in POINT.x, with y left at 0.
            return gdi::CopyOut(
                LOGPEN{static_cast<UINT>(pen.style), POINT{pen.width, 0}, pen.color}, bufferSize,
                buffer);
        }
        case gdi::ObjectKind::Brush: {
            const auto& brush = static_cast<const gdi::Brush&>(*found);
            return gdi::CopyOut(LOGBRUSH{brush.hollow ? BS_NULL : BS_SOLID, brush.color, 0},
                                bufferSize, buffer);
        }
        case gdi::ObjectKind::Font:
            return gdi::CopyOut(static_cast<const gdi::Font&>(*found).request, bufferSize, buffer);
        case gdi::ObjectKind::Bitmap: {
            const gdi::Surface& surface = *static_cast<const gdi::Bitmap&>(*found).surface;
            // A surface is always described as 32 bits per pixel in one plane, with rows of width
            // * 4 bytes and no bits pointer.
            return gdi::CopyOut(
                BITMAP{0, surface.Width(), surface.Height(), surface.Width() * 4, 1, 32, nullptr},
                bufferSize, buffer);
        }
        default:
            return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return nullptr;
    }
    switch (objectType) {
        case OBJ_PEN:
            return gdi::HandleOf(dc->pen);
        case OBJ_BRUSH:
            return gdi::HandleOf(dc->brush);
        case OBJ_FONT:
            return gdi::HandleOf(dc->font);
        case OBJ_BITMAP:
            return gdi::HandleOf(dc->bitmap);
        default:
            return nullptr;
    }
}
