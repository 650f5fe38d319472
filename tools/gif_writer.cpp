/*
 * Writes smiley frames as a GIF89 file with giflib. It opens the file, turns SmileyPalette into a
 * 16-colour global map, writes the screen descriptor, adds a looping extension when there are
 * several frames, then writes a graphics control block and the pixel rows of each frame. GifFile
 * owns the handle, so every early return closes the file. On success the handle is released and
 * closed explicitly, so that a failed close is reported.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <array>
#include <memory>

namespace nuv::tools {
namespace {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        // The close error is dropped; this deleter only runs on paths that already report an
        // error.
        EGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

struct ColorMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

bool PutLoopExtension(GifFileType* gif) {
    static const char kApplication[] = "NETSCAPE2.0";
    // Sub-block 1 followed by a 16-bit little-endian loop count of 0, which means loop forever.
    const std::array<GifByteType, 3> loopForever = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, static_cast<int>(loopForever.size()), loopForever.data()) ==
               GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, const SmileyFrame& frame) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;  // each frame is drawn whole
    control.DelayTime = frame.delayCentiseconds;
    control.TransparentColor = kClear;
    std::array<GifByteType, 4> extension{};
    // Packs the control block into the 4-byte extension body.
    EGifGCBToExtension(&control, extension.data());
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()),
                         extension.data()) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, kSmileySize, kSmileySize, false, nullptr) != GIF_OK) {
        return false;
    }
    auto pixels = frame.canvas.Pixels();
    for (int row = 0; row < kSmileySize; ++row) {
        // Pixels are row-major and 16 wide, so row r starts at index r * 16.
        if (EGifPutLine(gif, pixels.data() + row * kSmileySize, kSmileySize) != GIF_OK) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteSmileyGif(const std::filesystem::path& file, const std::vector<SmileyFrame>& frames,
                    std::string& error) {
    int code = 0;
    GifFile gif(EGifOpenFileName(file.c_str(), false, &code));
    if (!gif) {
        error = GifErrorString(code);
        return false;
    }
    std::array<GifColorType, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Splits 0x00RRGGBB into bytes, e.g. 0x123456 becomes 0x12, 0x34, 0x56.
        const std::uint32_t rgb = SmileyPalette()[i];
        colors[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                     static_cast<GifByteType>(rgb)};
    }
    std::unique_ptr<ColorMapObject, ColorMapDeleter> map(
        GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
    // GIF89 is needed for the graphics control and application extensions.
    EGifSetGifVersion(gif.get(), true);
    // A colour resolution of 4 bits holds 16 colours. The background is the transparent index.
    bool ok = map && EGifPutScreenDesc(gif.get(), kSmileySize, kSmileySize, 4, kClear, map.get()) ==
                         GIF_OK;
    if (ok && frames.size() > 1) {
        ok = PutLoopExtension(gif.get());
    }
    for (const SmileyFrame& frame : frames) {
        // After the first failure the && skips the remaining frames.
        ok = ok && PutFrame(gif.get(), frame);
    }
    if (!ok) {
        error = GifErrorString(gif->Error);
        return false;
    }
    // Released first so the deleter does not close the handle a second time.
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &code) != GIF_OK) {
        error = GifErrorString(code);
        return false;
    }
    return true;
}

}  // namespace nuv::tools
