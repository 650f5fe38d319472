// Pictures held as platform::Image (0xAARRGGBB) made into GDI bitmaps and icons, for the
// resource loaders here and for components that decode their own pictures.
#pragma once

#include "platform/resources.h"
#include "win32/gdi.h"

namespace platform::gdi {

// A bitmap of the picture laid over `background` (bitmaps have no alpha).
HBITMAP CreateBitmapFromImage(const Image& image, COLORREF background);
// An icon drawn with the picture's alpha by DrawIconEx.
HICON CreateIconFromImage(const Image& image);
// The picture resampled to width x height by area averaging (alpha-weighted); empty for
// an empty picture or a size beyond what bitmaps may have.
Image ScaleImage(const Image& image, int width, int height);

}  // namespace platform::gdi
