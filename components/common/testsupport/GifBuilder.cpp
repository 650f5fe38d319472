/*
 * Builds GIF89a files in memory. The order is a header and optional global palette, an optional
 * repeat-count extension, then for each frame an optional control extension, an image descriptor,
 * an optional local palette and its pixel codes, and finally the trailer byte. Bytes collects the
 * output with words little-endian, and palettes are padded to a power of two. BitWriter packs
 * codes least significant bit first before they are split into length-prefixed blocks.
 */
#include "GifBuilder.h"

#include <algorithm>
#include <array>

namespace {

class Bytes {
  public:
    void Byte(int value) { out_.push_back(static_cast<std::uint8_t>(value)); }
    void Word(int value) {
        Byte(value & 0xFF);
        Byte((value >> 8) & 0xFF);
    }
    void Text(const char* text) {
        while (*text != 0) {
            Byte(*text++);
        }
    }
    std::vector<std::uint8_t>& Out() { return out_; }

  private:
    std::vector<std::uint8_t> out_;
};

// Smallest k >= 1 with 2^k >= count.
int TableBits(std::size_t count) {
    // For example, counts 1 and 2 give 1, 3 gives 2 and 5 gives 3; a count of 0 also gives 1.
    int bits = 1;
    while ((std::size_t{1} << bits) < count) {
        ++bits;
    }
    return bits;
}

void WritePalette(Bytes& bytes, const std::vector<std::uint32_t>& palette) {
    const std::size_t size = std::size_t{1} << TableBits(palette.size());
    for (std::size_t i = 0; i < size; ++i) {
        // Entries past the palette are black, so three colours are written as four entries with
        // the last one zero.
        const std::uint32_t rgb = i < palette.size() ? palette[i] : 0;
        bytes.Byte((rgb >> 16) & 0xFF);
        bytes.Byte((rgb >> 8) & 0xFF);
        bytes.Byte(rgb & 0xFF);
    }
}

class BitWriter {
  public:
    void Put(int code, int width) {
        for (int bit = 0; bit < width; ++bit) {
            // Bits fill the current byte from its low end, as GIF code streams require.
            current_ |= ((code >> bit) & 1) << filled_;
            if (++filled_ == 8) {
                data_.push_back(static_cast<std::uint8_t>(current_));
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    std::vector<std::uint8_t> Finish() {
        // A partly filled last byte is kept, with its unused high bits zero.
        if (filled_ > 0) {
            data_.push_back(static_cast<std::uint8_t>(current_));
        }
        return data_;
    }

  private:
    std::vector<std::uint8_t> data_;
    int current_ = 0;
    int filled_ = 0;
};

std::vector<std::uint8_t> RowsInFileOrder(const GifFrameSpec& frame) {
    if (!frame.interlaced) {
        return frame.indexes;
    }
    // There are four passes: every eighth row from row 0, every eighth from row 4, every fourth
    // from row 2, then every second from row 1. A five-row frame comes out as rows 0, 4, 2, 1, 3.
    static constexpr std::array<int, 4> kFirstRow{0, 4, 2, 1};
    static constexpr std::array<int, 4> kRowStep{8, 8, 4, 2};
    std::vector<std::uint8_t> ordered;
    for (std::size_t pass = 0; pass < kFirstRow.size(); ++pass) {
        for (int row = kFirstRow[pass]; row < frame.height; row += kRowStep[pass]) {
            const auto start =
                frame.indexes.begin() + static_cast<std::ptrdiff_t>(row) * frame.width;
            ordered.insert(ordered.end(), start, start + frame.width);
        }
    }
    return ordered;
}

void WritePixels(Bytes& bytes, const GifFrameSpec& frame, std::size_t paletteSize) {
    const int minimumCodeSize = std::max(2, TableBits(paletteSize));
    // With two colours this gives minimum code size 2, clear code 4, end code 5, codes 3 bits wide
    // and a clear code after every two pixel codes.
    const int clear = 1 << minimumCodeSize;
    const int width = minimumCodeSize + 1;
    // Clearing before the table reaches the next code width keeps every code `width` bits.
    const int codesPerClear = clear - 2;
    BitWriter bits;
    bits.Put(clear, width);
    int sinceClear = 0;
    for (const std::uint8_t index : RowsInFileOrder(frame)) {
        if (sinceClear == codesPerClear) {
            bits.Put(clear, width);
            sinceClear = 0;
        }
        bits.Put(index, width);
        ++sinceClear;
    }
    bits.Put(clear + 1, width);
    const std::vector<std::uint8_t> data = bits.Finish();
    bytes.Byte(minimumCodeSize);
    // The code stream is cut into blocks of at most 255 bytes, each led by its length; 300 bytes
    // become blocks of 255 and 45, and a zero byte ends the list.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        bytes.Byte(static_cast<int>(length));
        bytes.Out().insert(bytes.Out().end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                           data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    bytes.Byte(0);
}

void WriteFrame(Bytes& bytes, const GifFrameSpec& frame, const GifSpec& spec) {
    if (frame.withControl) {
        bytes.Byte(0x21);
        bytes.Byte(0xF9);
        bytes.Byte(4);
        // Disposal sits in bits 2 to 4, and bit 0 says whether the transparent index below is
        // used.
        bytes.Byte((frame.disposal << 2) | (frame.transparentIndex >= 0 ? 1 : 0));
        bytes.Word(frame.delayCentiseconds);
        bytes.Byte(frame.transparentIndex >= 0 ? frame.transparentIndex : 0);
        bytes.Byte(0);
    }
    bytes.Byte(0x2C);
    bytes.Word(frame.left);
    bytes.Word(frame.top);
    bytes.Word(frame.width);
    bytes.Word(frame.height);
    int flags = frame.interlaced ? 0x40 : 0;
    if (!frame.localPalette.empty()) {
        flags |= 0x80 | (TableBits(frame.localPalette.size()) - 1);
    }
    bytes.Byte(flags);
    if (!frame.localPalette.empty()) {
        WritePalette(bytes, frame.localPalette);
    }
    const auto& palette = frame.localPalette.empty() ? spec.palette : frame.localPalette;
    // At least two entries are assumed, so a frame with a one-colour or empty palette still gets a
    // valid code size.
    WritePixels(bytes, frame, std::max<std::size_t>(palette.size(), 2));
}

}  // namespace

std::vector<std::uint8_t> BuildGif(const GifSpec& spec) {
    Bytes bytes;
    bytes.Text("GIF89a");
    bytes.Word(spec.width);
    bytes.Word(spec.height);
    // The high bit marks a global palette and the low three bits hold TableBits - 1, so readers
    // expect exactly the padded count that WritePalette writes.
    bytes.Byte(spec.palette.empty() ? 0 : 0x80 | 0x70 | (TableBits(spec.palette.size()) - 1));
    bytes.Byte(0);  // background colour index
    bytes.Byte(0);  // aspect ratio
    if (!spec.palette.empty()) {
        WritePalette(bytes, spec.palette);
    }
    if (spec.loopRepeats) {
        bytes.Byte(0x21);
        bytes.Byte(0xFF);
        bytes.Byte(11);
        bytes.Text("NETSCAPE2.0");
        bytes.Byte(3);
        bytes.Byte(1);
        bytes.Word(*spec.loopRepeats);
        bytes.Byte(0);
    }
    for (const GifFrameSpec& frame : spec.frames) {
        WriteFrame(bytes, frame, spec);
    }
    bytes.Byte(0x3B);
    return std::move(bytes.Out());
}

GifFrameSpec SolidFrame(int width, int height, std::uint8_t index) {
    GifFrameSpec frame;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(static_cast<std::size_t>(width) * height, index);
    return frame;
}
