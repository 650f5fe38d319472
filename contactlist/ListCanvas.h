// The off-screen picture the contact list paints into, kept from one paint to the next while
// the list keeps its size and font, with the memory DC that draws on it, the list's font
// selected and its background brush: a paint of one changed row then makes and frees no
// GDI object.
#pragma once

#include "FontDescription.h"
#include "win32/types.h"

namespace nuv {

class ListCanvas {
  public:
    ListCanvas() = default;
    ListCanvas(const ListCanvas&) = delete;
    ListCanvas& operator=(const ListCanvas&) = delete;
    ~ListCanvas();

    // Makes the picture `width` x `height` in `font` on `background` unless it is that
    // already; true when it was made anew and so holds nothing yet.
    bool Fit(int width, int height, const FontDescription& font, COLORREF background);
    // Lets the picture go; the next Fit makes it anew.
    void Drop();

    HDC Dc() const { return dc_; }  // transparent text in the list's font
    HBRUSH Background() const { return background_; }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH background_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    SIZE size_{};
};

}  // namespace nuv
