/*
 * Turns GIF bytes into fully composited frames with giflib. DecodeGif wraps the span in a
 * ByteReader that giflib reads through ReadBytes, then Decoder walks the records in file order. A
 * graphics control extension sets control_ for the next image. Each image is checked against the
 * limits, painted onto the running canvas_, stored as a snapshot, and then disposed before the
 * next one.
 */
#include "GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

struct ByteReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// giflib asks for `count` bytes; a short answer makes it report a read error.
int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    // Feeds giflib straight from the span; position stays at or below its size.
    auto* reader = static_cast<ByteReader*>(gif->UserData);
    const std::size_t left = reader->bytes.size() - reader->position;
    // A negative count is treated as zero. Near the end only what is left is given: with 3 bytes
    // left and 10 asked for, 3 are copied and giflib sees a short read.
    const std::size_t given = std::min(left, static_cast<std::size_t>(std::max(count, 0)));
    if (given == 0) {
        return 0;  // an empty file has no data pointer to copy from
    }
    std::memcpy(out, reader->bytes.data() + reader->position, given);
    reader->position += given;
    return static_cast<int>(given);
}

// Lets the owning pointer close the file on every return path of DecodeGif.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

constexpr std::uint32_t kTransparent = 0;

// How the frame leaves the canvas for the next one.
enum class Disposal { Keep, ClearToTransparent, RestorePrevious };

// Settings from the last graphics control extension, used only by the next image; the defaults
// stand for an image without one.
struct FrameControl {
    int delayMs = 0;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    Disposal disposal = Disposal::Keep;
};

FrameControl ReadFrameControl(const GifByteType* block) {
    GraphicsControlBlock gcb{};
    FrameControl control;
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) != GIF_OK) {
        return control;
    }
    // GIF delays are in hundredths of a second, so 5 becomes 50 ms.
    control.delayMs = gcb.DelayTime * 10;
    control.transparentIndex = gcb.TransparentColor;
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
        // Browsers clear to transparent rather than to the background colour.
        control.disposal = Disposal::ClearToTransparent;
    } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
        control.disposal = Disposal::RestorePrevious;
    }
    return control;
}

int ShownDelay(int delayMs) {
    // A delay under the shortest, zero included, becomes the short-frame delay: 0 and 19 become
    // 100, while 20 stays 20.
    return delayMs < kShortestFrameDelayMs ? kShortFrameDelayMs : delayMs;
}

class Decoder {
  public:
    Decoder(GifFileType* gif, const GifLimits& limits) : gif_(gif), limits_(limits) {}

    // Any record other than an image or an extension, or any read error, refuses the whole file.
    // Run moves the animation out, so it is meant to be called once.
    std::optional<GifAnimation> Run() {
        animation_.width = gif_->SWidth;
        animation_.height = gif_->SHeight;
        if (!WithinSide(animation_.width) || !WithinSide(animation_.height)) {
            return std::nullopt;
        }
        // The canvas starts fully transparent and carries the composited picture from frame to
        // frame.
        canvas_.assign(CanvasPixels(), kTransparent);
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif_, &type) != GIF_OK) {
                return std::nullopt;
            }
            if (type == TERMINATE_RECORD_TYPE) {
                break;
            }
            const bool read = type == IMAGE_DESC_RECORD_TYPE  ? ReadFrame()
                              : type == EXTENSION_RECORD_TYPE ? ReadExtension()
                                                              : false;
            if (!read) {
                return std::nullopt;
            }
        }
        if (animation_.frames.empty()) {
            return std::nullopt;
        }
        return std::move(animation_);
    }

  private:
    bool WithinSide(int side) const { return side > 0 && side <= limits_.maxSide; }
    std::size_t CanvasPixels() const {
        return static_cast<std::size_t>(animation_.width) * animation_.height;
    }

    bool ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) != GIF_OK) {
            return false;
        }
        if (block != nullptr && code == GRAPHICS_EXT_FUNC_CODE) {
            control_ = ReadFrameControl(block);
        }
        // block[0] is the sub-block length, so the application identifier must be exactly eleven
        // bytes.
        bool loopApplication = block != nullptr && code == APPLICATION_EXT_FUNC_CODE &&
                               block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
        // Every sub-block must be read until giflib returns null, or the next record type would be
        // read from inside this extension.
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif_, &block) != GIF_OK) {
                return false;
            }
            // The loop sub-block holds id 1 and then a little-endian repeat count: 2 gives 3
            // plays, and 0 plays for ever. Only the first such sub-block counts.
            if (loopApplication && block != nullptr && block[0] >= 3 && block[1] == 1) {
                const int repeats = block[2] | (block[3] << 8);
                animation_.plays = repeats == 0 ? GifAnimation::kPlaysForever : repeats + 1;
                loopApplication = false;
            }
        }
        return true;
    }

    bool ReadFrame() {
        if (DGifGetImageDesc(gif_) != GIF_OK) {
            return false;
        }
        const GifImageDesc& image = gif_->Image;
        const ColorMapObject* colors = image.ColorMap != nullptr ? image.ColorMap : gif_->SColorMap;
        // The cost is checked before any pixel is read and counts the frame about to be added. A
        // 1024 by 1024 canvas takes 4 MiB a frame, so the default 16 MiB allows four frames and
        // refuses a fifth.
        const std::size_t bytesAfter =
            (animation_.frames.size() + 1) * CanvasPixels() * sizeof(std::uint32_t);
        if (!WithinSide(image.Width) || !WithinSide(image.Height) || colors == nullptr ||
            static_cast<int>(animation_.frames.size()) >= limits_.maxFrames ||
            bytesAfter > limits_.maxDecodedBytes) {
            return false;
        }
        std::vector<GifPixelType> indexes(static_cast<std::size_t>(image.Width) * image.Height);
        if (!ReadIndexes(image, indexes)) {
            return false;
        }
        // Restoring needs the canvas as it was before this frame paints, so it is copied only for
        // that disposal.
        std::vector<std::uint32_t> beforeFrame;
        if (control_.disposal == Disposal::RestorePrevious) {
            beforeFrame = canvas_;
        }
        Paint(image, *colors, indexes);
        // The stored frame is the canvas after painting and before disposal, so every frame is
        // complete on its own.
        animation_.frames.push_back({canvas_, ShownDelay(control_.delayMs)});
        Dispose(image, beforeFrame);
        // A frame without its own control block then takes no delay, transparency or disposal from
        // the one before.
        control_ = {};
        return true;
    }

    bool ReadIndexes(const GifImageDesc& image, std::vector<GifPixelType>& indexes) {
        // Interlaced images arrive in four passes of rows.
        static constexpr std::array<int, 4> kFirstRow{0, 4, 2, 1};
        static constexpr std::array<int, 4> kRowStep{8, 8, 4, 2};
        const auto readRow = [&](int row) {
            return DGifGetLine(gif_, indexes.data() + static_cast<std::size_t>(row) * image.Width,
                               image.Width) == GIF_OK;
        };
        if (!image.Interlace) {
            for (int row = 0; row < image.Height; ++row) {
                if (!readRow(row)) {
                    return false;
                }
            }
            return true;
        }
        for (std::size_t pass = 0; pass < kFirstRow.size(); ++pass) {
            for (int row = kFirstRow[pass]; row < image.Height; row += kRowStep[pass]) {
                if (!readRow(row)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Parts of a frame outside the canvas are not shown; indexes outside the colour table
    // leave the canvas as it is.
    void Paint(const GifImageDesc& image, const ColorMapObject& colors,
               const std::vector<GifPixelType>& indexes) {
        for (int y = 0; y < image.Height; ++y) {
            const int canvasY = image.Top + y;
            if (canvasY >= animation_.height) {
                break;
            }
            for (int x = 0; x < image.Width; ++x) {
                const int canvasX = image.Left + x;
                if (canvasX >= animation_.width) {
                    break;
                }
                const int index = indexes[static_cast<std::size_t>(y) * image.Width + x];
                // Painted pixels become opaque 0xFFRRGGBB; skipped pixels keep the composited
                // colour beneath.
                if (index == control_.transparentIndex || index >= colors.ColorCount) {
                    continue;
                }
                const GifColorType& color = colors.Colors[index];
                canvas_[static_cast<std::size_t>(canvasY) * animation_.width + canvasX] =
                    0xFF000000u | (static_cast<std::uint32_t>(color.Red) << 16) |
                    (static_cast<std::uint32_t>(color.Green) << 8) | color.Blue;
            }
        }
    }

    void Dispose(const GifImageDesc& image, std::vector<std::uint32_t>& beforeFrame) {
        // This still reads the control of the frame just stored, because ReadFrame resets control_
        // only afterwards.
        if (control_.disposal == Disposal::RestorePrevious) {
            canvas_ = std::move(beforeFrame);
            return;
        }
        if (control_.disposal != Disposal::ClearToTransparent) {
            return;
        }
        // Only this frame's rectangle is cleared, clipped to the canvas; the Left < right test
        // skips a frame lying wholly past the right edge.
        const int right = std::min(animation_.width, image.Left + image.Width);
        const int bottom = std::min(animation_.height, image.Top + image.Height);
        for (int y = image.Top; y < bottom && image.Left < right; ++y) {
            const auto row = canvas_.begin() + static_cast<std::ptrdiff_t>(y) * animation_.width;
            std::fill(row + image.Left, row + right, kTransparent);
        }
    }

    GifFileType* gif_;
    const GifLimits& limits_;
    GifAnimation animation_;
    std::vector<std::uint32_t> canvas_;
    FrameControl control_;
};

}  // namespace

std::optional<GifAnimation> DecodeGif(std::span<const std::uint8_t> bytes,
                                      const GifLimits& limits) {
    ByteReader reader{bytes};
    int error = 0;
    // The reader lives on this stack for the whole decode, and the Decoder only borrows the giflib
    // handle.
    GifFile gif(DGifOpen(&reader, ReadBytes, &error));
    if (!gif) {
        return std::nullopt;
    }
    return Decoder(gif.get(), limits).Run();
}
