// A decoded GIF shared by every CGIFImage that loaded the same file, with one GDI bitmap
// per frame made the first time the frame is drawn. Safe to use from several threads.
#pragma once

#include <mutex>
#include <vector>

#include "GifAnimation.h"
#include "win32/types.h"

class GifPicture {
  public:
    explicit GifPicture(GifAnimation animation);
    ~GifPicture();
    GifPicture(const GifPicture&) = delete;
    GifPicture& operator=(const GifPicture&) = delete;

    int Width() const { return animation_.width; }
    int Height() const { return animation_.height; }
    int FrameCount() const { return static_cast<int>(animation_.frames.size()); }
    // Milliseconds; `frame` must be below FrameCount.
    int FrameDelay(int frame) const { return animation_.frames[frame].delayMs; }
    // How often the frames run through; GifAnimation::kPlaysForever for ever.
    int Plays() const { return animation_.plays; }
    const GifAnimation& Animation() const { return animation_; }

    // Draws frame `frame` (wrapped into range) over `area`, stretched to it pixel by pixel,
    // leaving what lies under the transparent pixels.
    void Draw(HDC dc, const RECT& area, int frame) const;
    // Makes the bitmap of every frame now, so that drawing later only copies pixels.
    void PrepareAllFrames() const;

  private:
    struct FrameBitmap {
        HBITMAP bitmap = nullptr;
        COLORREF transparentKey = 0;  // a colour no visible pixel of the frame has
    };

    const FrameBitmap& BitmapOf(int frame) const;  // the caller holds mutex_

    GifAnimation animation_;
    mutable std::mutex mutex_;
    mutable std::vector<FrameBitmap> bitmaps_;
};
