// A GIF picture loaded from a device file: its frames, their delays and how often they
// play, drawn frame by frame into a device context.
//
// Decoded pictures are shared: every image that loads the same file content uses one
// decoded copy (and one set of frame bitmaps), and loading an unchanged file again costs
// a look at its attributes (GifFileCache). Two threads may load and draw their own images at once.
#pragma once

#include <memory>

#include "win32/types.h"

class GifPicture;

class CGIFImage {
  public:
    CGIFImage();
    ~CGIFImage();
    CGIFImage(const CGIFImage&);
    CGIFImage& operator=(const CGIFImage&);

    // Loads the picture of a device path. Returns nonzero on success; on failure (missing,
    // unreadable, damaged, too large or not a GIF) the image is empty and returns 0.
    int Load(LPCWSTR path);
    // Makes every frame ready to draw, so that the first showing costs no decoding work.
    void FullRender();

    bool IsLoaded() const { return picture_ != nullptr; }
    // The size on the screen: the picture's pixels at 96 dpi, each doubled at 192 dpi, so
    // that pictures keep their place beside text. 0 when empty.
    int GetWidth() const;
    int GetHeight() const;
    int GetFrameCount() const;
    bool IsAnimated() const { return GetFrameCount() > 1; }
    // How long `frame` stays up, in milliseconds (a zero or tiny delay in the file is
    // shown as the usual minimum).
    int GetFrameDelay(int frame) const;
    // How often the frames run through before the last one stays; 0 for ever.
    int GetPlays() const;

    // Draws `frame` with its top-left corner at (x, y) at its size on the screen, each pixel
    // a sharp square; transparent pixels leave what is under them. Nothing happens when the
    // image is empty.
    void Draw(HDC dc, int x, int y, int frame) const;

  private:
    std::shared_ptr<const GifPicture> picture_;
};
