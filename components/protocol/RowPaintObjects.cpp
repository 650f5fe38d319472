#include "RowPaintObjects.h"

#include <utility>
#include <vector>

#include "StatusIcon.h"
#include "win32/gdi.h"

namespace protocol {

namespace {

// Found by a walk, as there are few; when this many are kept and another is asked for,
// they all go, and those still in use are made again.
constexpr std::size_t kMostKept = 16;

template <typename Key, typename Object>
class KeptObjects {
  public:
    using Release = void (*)(const Object&);
    explicit KeptObjects(Release release) : release_(release) {}
    KeptObjects(const KeptObjects&) = delete;
    KeptObjects& operator=(const KeptObjects&) = delete;
    ~KeptObjects() { ReleaseAll(); }

    // The object kept for `key`, made by `make` when there is none; valid until the next Get.
    template <typename Make>
    const Object& Get(const Key& key, Make make) {
        for (const auto& [keptKey, object] : kept_) {
            if (keptKey == key) {
                return object;
            }
        }
        if (kept_.size() == kMostKept) {
            ReleaseAll();
        }
        kept_.emplace_back(key, make());
        return kept_.back().second;
    }

  private:
    void ReleaseAll() {
        for (const auto& [key, object] : kept_) {
            release_(object);
        }
        kept_.clear();
    }

    Release release_;
    std::vector<std::pair<Key, Object>> kept_;
};

struct FontKey {
    FontDescription font;
    FontWeight weight;
    bool operator==(const FontKey&) const = default;
};

struct IconKey {
    ContactStatus status;
    int size;
    COLORREF background;
    bool operator==(const IconKey&) const = default;
};

// A memory DC holding the icon's picture, ready to copy from; no DC when the picture could
// not be made.
struct IconPicture {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

void DeleteKept(const HGDIOBJ& object) {
    DeleteObject(object);
}

void ReleasePicture(const IconPicture& picture) {
    if (picture.dc != nullptr) {
        SelectObject(picture.dc, picture.previous);
        DeleteDC(picture.dc);
    }
    DeleteObject(picture.bitmap);
}

IconPicture MakePicture(const IconKey& key) {
    IconPicture picture;
    picture.bitmap = CreateCompatibleBitmap(nullptr, key.size, key.size);
    if (picture.bitmap == nullptr) {
        return picture;
    }
    picture.dc = CreateCompatibleDC(nullptr);
    picture.previous = SelectObject(picture.dc, picture.bitmap);
    const RECT square{0, 0, key.size, key.size};
    FillRect(picture.dc, &square, RowBrush(key.background));
    DrawStatusIcon(picture.dc, 0, 0, key.size, key.status);
    return picture;
}

}  // namespace

HFONT RowFont(const FontDescription& font, FontWeight weight) {
    thread_local KeptObjects<FontKey, HGDIOBJ> fonts(DeleteKept);
    return static_cast<HFONT>(
        fonts.Get({font, weight}, [&] { return CreateScreenFont(font, weight); }));
}

HBRUSH RowBrush(COLORREF color) {
    thread_local KeptObjects<COLORREF, HGDIOBJ> brushes(DeleteKept);
    return static_cast<HBRUSH>(brushes.Get(color, [color] { return CreateSolidBrush(color); }));
}

void DrawRowStatusIcon(HDC hdc, int x, int y, int size, ContactStatus status, COLORREF background) {
    thread_local KeptObjects<IconKey, IconPicture> pictures(ReleasePicture);
    const IconKey key{status, size, background};
    const IconPicture& picture = pictures.Get(key, [&key] { return MakePicture(key); });
    if (picture.dc == nullptr) {
        const RECT square{x, y, x + size, y + size};
        FillRect(hdc, &square, RowBrush(background));
        DrawStatusIcon(hdc, x, y, size, status);
        return;
    }
    BitBlt(hdc, x, y, size, size, picture.dc, 0, 0, SRCCOPY);
}

}  // namespace protocol
