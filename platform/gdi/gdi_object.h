// GDI objects behind the Win32 handles, kept in the handle table of their kind, so a stale
// or bad handle fails instead of crashing.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/resources.h"
#include "platform/surface.h"
#include "win32/gdi.h"

namespace platform::gdi {

class FontInstance;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region, Icon, Dc };

struct GdiObject {
    explicit GdiObject(ObjectKind objectKind) : kind(objectKind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const ObjectKind kind;
    void* handle = nullptr;           // set when registered
    bool stock = false;               // never deleted
    std::atomic<int> selections = 0;  // DCs holding it; a selected object cannot be deleted
};

struct Pen : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Pen;
    Pen(int penStyle, int penWidth, COLORREF penColor)
        : GdiObject(kKind), style(penStyle), width(penWidth), color(penColor) {}
    bool Draws() const { return style != PS_NULL; }
    int style;
    int width;
    COLORREF color;
};

struct Brush : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Brush;
    Brush(bool isHollow, COLORREF brushColor)
        : GdiObject(kKind), hollow(isHollow), color(brushColor) {}
    bool hollow;
    COLORREF color;
};

struct Font : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Font;
    explicit Font(const LOGFONTW& logFont) : GdiObject(kKind), request(logFont) {}
    const LOGFONTW request;
    std::mutex mutex;                        // the stock font is shared by every thread's DCs
    std::shared_ptr<FontInstance> instance;  // resolved on first use
};

struct Bitmap : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Bitmap;
    explicit Bitmap(std::shared_ptr<Surface> pixels)
        : GdiObject(kKind), surface(std::move(pixels)) {}
    std::shared_ptr<Surface> surface;
};

struct Region : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Region;
    explicit Region(const RECT& area) : GdiObject(kKind), rect(area) {}
    RECT rect;
};

struct Icon : GdiObject {
    static constexpr ObjectKind kKind = ObjectKind::Icon;
    explicit Icon(Image picture) : GdiObject(kKind), image(std::move(picture)) {}
    Image image;  // straight (not premultiplied) alpha
};

// Returns the handle of a newly registered object.
void* Register(std::shared_ptr<GdiObject> object);
// Removes a handle; false if it was not live.
bool Unregister(void* handle);
// Removes the handle of an object of `kind` and hands the object over; nullptr, and the
// handle stays, when it is not live or of another kind.
std::shared_ptr<GdiObject> UnregisterOfKind(void* handle, ObjectKind kind);
std::shared_ptr<GdiObject> FindObject(const void* handle);
// The handle of a registered object; nullptr for none.
void* HandleOf(const std::shared_ptr<GdiObject>& object);

template <class T>
std::shared_ptr<T> Find(const void* handle) {
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object || object->kind != T::kKind) {
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

template <class T>
std::shared_ptr<T> Take(void* handle) {
    return std::static_pointer_cast<T>(UnregisterOfKind(handle, T::kKind));
}

template <class Handle, class T, class... Args>
Handle Make(Args&&... args) {
    return static_cast<Handle>(Register(std::make_shared<T>(std::forward<Args>(args)...)));
}

}  // namespace platform::gdi
