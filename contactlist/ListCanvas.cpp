/*
 * Owns a memory DC together with its bitmap, font and background brush. Fit makes them and Drop
 * frees them, and the destructor calls Drop.
 */
#include "ListCanvas.h"

#include "win32/gdi.h"

namespace nuv {

ListCanvas::~ListCanvas() {
    Drop();
}

bool ListCanvas::Fit(int width, int height, const FontDescription& font, COLORREF background) {
    if (dc_ != nullptr && size_.cx == width && size_.cy == height) {
        return false;
    }
    Drop();
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previousBitmap_ = SelectObject(dc_, bitmap_);
    font_ = CreateScreenFont(font);
    previousFont_ = SelectObject(dc_, font_);
    background_ = CreateSolidBrush(background);
    SetBkMode(dc_, TRANSPARENT);
    size_ = {width, height};
    return true;
}

void ListCanvas::Drop() {
    if (dc_ == nullptr) {
        return;
    }
    // The DC's first bitmap and font are selected back before the objects made here are deleted,
    // so none of them is still selected when freed.
    SelectObject(dc_, previousFont_);
    SelectObject(dc_, previousBitmap_);
    DeleteDC(dc_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteObject(background_);
    dc_ = nullptr;
}

}  // namespace nuv
