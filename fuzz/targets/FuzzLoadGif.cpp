/*
 * Fuzzes the GIF loader through a device file. Inputs that cannot be written or loaded are
 * dropped. A loaded image must report a size within GifLimits' maxSide, at least one frame and no
 * frame delay under kShortestFrameDelayMs, or the target aborts so the fuzzer records a crash. The
 * first and last frames are then drawn into a memory bitmap of the image's size.
 */
#include <cstdlib>

#include "CGIFImage.h"
#include "FuzzFileInput.h"
#include "FuzzTargets.h"
#include "GifDecoder.h"
#include "win32/gdi.h"

int FuzzLoadGif(const std::uint8_t* data, std::size_t size) {
    static constexpr const WCHAR* kPath = u"\\Program Files\\NUV\\fuzz.gif";
    if (!WriteFuzzInput(kPath, data, size)) {
        return 0;
    }
    CGIFImage image;
    if (image.Load(kPath) == 0) {
        return 0;
    }
    const GifLimits limits;
    if (image.GetWidth() <= 0 || image.GetWidth() > limits.maxSide || image.GetHeight() <= 0 ||
        image.GetHeight() > limits.maxSide || image.GetFrameCount() <= 0) {
        std::abort();
    }
    for (int frame = 0; frame < image.GetFrameCount(); ++frame) {
        if (image.GetFrameDelay(frame) < kShortestFrameDelayMs) {
            std::abort();
        }
    }
    // Draw the first and the last frame, and read a pixel back so nothing is optimised away.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, image.GetWidth(), image.GetHeight());
    HGDIOBJ previous = SelectObject(dc, bitmap);
    image.Draw(dc, 0, 0, 0);
    image.Draw(dc, 0, 0, image.GetFrameCount() - 1);
    const COLORREF corner = GetPixel(dc, image.GetWidth() - 1, image.GetHeight() - 1);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return corner == CLR_INVALID ? 1 : 0;
}
