/*
 * Turns a list of stored fonts into one byte buffer and parses such a buffer back. GlyphFileBytes
 * sorts the fonts by key and each font's glyphs by code point, then writes the body through a
 * Writer. It puts a fixed header in front of the body: the magic, the format, the body's size and
 * a checksum of the body. ParseGlyphFile checks that header first, then ParseBody walks the body
 * with a Reader, whose failure latches so that a later read can never succeed after an earlier one
 * failed. A wrong identity, a broken bound, an out-of-order entry or a leftover byte all give an
 * empty list, never a partial one; ReadGlyphFile maps the file and hands its bytes to
 * ParseGlyphFile.
 */
#include "gdi/glyph_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "gdi/mapped_file.h"

namespace platform::gdi {
namespace {

// The layout: the magic, the format, the body's size and checksum, then the body (the
// identity, then each font). Numbers are in the host's order: the file never leaves the host.
constexpr std::array<char, 8> kMagic = {'N', 'U', 'V', 'G', 'L', 'Y', 'P', 'H'};
// ParseGlyphFile returns no fonts for a file whose format field differs from this value.
constexpr std::uint32_t kFormat = 1;
// 8 + 4 + 8 + 8 = 28 bytes, and the body starts right after them.
constexpr std::size_t kHeaderSize =
    kMagic.size() + sizeof(std::uint32_t) + 2 * sizeof(std::uint64_t);

// Bounds no file this program writes comes near; beyond them the file is taken as damaged.
constexpr std::uint32_t kMaxText = 4096;
// TakeGlyph rejects a glyph whose width or height is negative or above this, before the size of
// its coverage is computed from them.
constexpr std::int32_t kMaxGlyphSide = 2048;
// 64 << 20 is 67,108,864 bytes; ReadGlyphFile refuses a larger file before mapping it.
constexpr std::uintmax_t kMaxFileSize = 64 << 20;

// Tells damaged bytes from the written ones (not a defence against a forger: the file is
// the user's own).
std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
    // Mixes eight bytes per step: XOR, multiply, then fold the high bits down by 29. Any remaining
    // bytes are mixed one at a time, and the final XOR adds the length. For a 13-byte body, bytes
    // 0..7 go through the first loop and bytes 8..12 through the second.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        // memcpy reads a word at any alignment; the body starts 28 bytes into the buffer, so its
        // words are not aligned to 8.
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ bytes[at]) * 0x100000001b3ull;
    }
    return hash ^ bytes.size();
}

// Appends values in the host's byte order. Bytes returns a reference so that the caller can move
// the finished buffer out.
class Writer {
  public:
    template <class Number>
    void Put(Number value) {
        static_assert(std::is_arithmetic_v<Number>);
        // Copies the raw representation, so the Number type decides how many bytes are written.
        // Callers cast to fixed-width types so that the Reader takes back the same widths.
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        bytes_.insert(bytes_.end(), first, first + sizeof value);
    }
    // Each int is narrowed to 4 bytes, which is what TakeNumbers reads back.
    void PutNumbers(std::initializer_list<int> values) {
        for (const int value : values) {
            Put(static_cast<std::int32_t>(value));
        }
    }
    void PutText(std::string_view text) {
        // TakeText accepts at most kMaxText bytes, so a file holding longer text reads back as no
        // fonts at all.
        Put(static_cast<std::uint32_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void PutBytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Reads the body; once a read runs past the end, every later one fails too.
class Reader {
  public:
    // The span does not own the bytes, so they must outlive the Reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    template <class Number>
    bool Take(Number& value) {
        static_assert(std::is_arithmetic_v<Number>);
        // Has latches the failure, so after one short read every later Take fails as well.
        if (!Has(sizeof value)) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    // Stops at the first failed read, leaving the targets read before it assigned.
    bool TakeNumbers(std::initializer_list<int*> values) {
        for (int* value : values) {
            std::int32_t number = 0;
            if (!Take(number)) {
                return false;
            }
            *value = number;
        }
        return true;
    }
    bool TakeFlag(bool& flag) {
        std::uint8_t value = 0;
        // Only 0 or 1 is accepted; any other byte counts as damage.
        if (!Take(value) || value > 1) {
            return false;
        }
        flag = value == 1;
        return true;
    }
    bool TakeText(std::string& text) {
        std::uint32_t size = 0;
        // The bound is checked before Has, so an oversized length fails cheaply. A too-large
        // length also marks the Reader failed only when Has is reached.
        if (!Take(size) || size > kMaxText || !Has(size)) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), size);
        at_ += size;
        return true;
    }
    bool TakeBytes(std::vector<std::uint8_t>& out, std::size_t size) {
        if (!Has(size)) {
            return false;
        }
        // The casts give the signed offsets that iterator arithmetic needs; Has has already
        // guaranteed that at_ + size is within bounds.
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
        at_ += size;
        return true;
    }
    // ParseBody requires the body to be used up exactly.
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    bool Has(std::size_t size) {
        // Comparing against the remaining count avoids overflow in at_ + size, and at_ never
        // exceeds the size, so the subtraction cannot wrap. For example, with 10 bytes, at_ at 8
        // and a request for 3, 3 > 2 fails.
        if (failed_ || size > bytes_.size() - at_) {
            failed_ = true;
        }
        return !failed_;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Nine numbers in a fixed order; TakeMetrics must list the same fields in the same order.
void PutMetrics(Writer& out, const FontMetrics& metrics) {
    out.PutNumbers({metrics.ascent, metrics.descent, metrics.internalLeading,
                    metrics.externalLeading, metrics.averageCharWidth, metrics.maxCharWidth,
                    metrics.underlinePosition, metrics.lineThickness, metrics.strikeOutPosition});
}

bool TakeMetrics(Reader& in, FontMetrics& metrics) {
    return in.TakeNumbers({&metrics.ascent, &metrics.descent, &metrics.internalLeading,
                           &metrics.externalLeading, &metrics.averageCharWidth,
                           &metrics.maxCharWidth, &metrics.underlinePosition,
                           &metrics.lineThickness, &metrics.strikeOutPosition});
}

// A font is written as: file, fileState, three key numbers, three flag bytes, the metrics, a glyph
// count, then each glyph's code point, five numbers and its coverage bytes.
void PutFont(Writer& out, const StoredFont& font) {
    out.PutText(font.key.file);
    out.PutText(font.fileState);
    out.PutNumbers({font.key.index, font.key.height, font.key.width});
    for (const bool flag : {font.key.emboldened, font.key.slanted, font.key.monochrome}) {
        out.Put(static_cast<std::uint8_t>(flag));
    }
    PutMetrics(out, font.metrics);
    out.Put(static_cast<std::uint32_t>(font.glyphs.size()));
    for (const auto& [codePoint, glyph] : font.glyphs) {
        out.Put(static_cast<std::uint32_t>(codePoint));
        out.PutNumbers({glyph.left, glyph.top, glyph.width, glyph.height, glyph.advance});
        // No length is written here. The reader takes GlyphStride(width) * height bytes, so the
        // coverage must be exactly that long for the rest of the file to line up.
        out.PutBytes(glyph.coverage);
    }
}

bool TakeGlyph(Reader& in, char32_t& codePoint, Glyph& glyph) {
    std::uint32_t point = 0;
    // 0x10FFFF is the largest Unicode code point.
    if (!in.Take(point) || point > 0x10FFFF) {
        return false;
    }
    codePoint = point;
    if (!in.TakeNumbers({&glyph.left, &glyph.top, &glyph.width, &glyph.height, &glyph.advance})) {
        return false;
    }
    if (glyph.width < 0 || glyph.width > kMaxGlyphSide || glyph.height < 0 ||
        glyph.height > kMaxGlyphSide) {
        return false;
    }
    // The stride is not stored; it is recomputed from the width, as the coverage length is.
    glyph.stride = GlyphStride(glyph.width);
    return in.TakeBytes(glyph.coverage, static_cast<std::size_t>(glyph.stride) * glyph.height);
}

// Reads the fields in the same order in which PutFont writes them.
bool TakeFont(Reader& in, StoredFont& font) {
    if (!in.TakeText(font.key.file) || !in.TakeText(font.fileState) ||
        !in.TakeNumbers({&font.key.index, &font.key.height, &font.key.width})) {
        return false;
    }
    std::uint32_t glyphs = 0;
    if (!in.TakeFlag(font.key.emboldened) || !in.TakeFlag(font.key.slanted) ||
        !in.TakeFlag(font.key.monochrome) || !TakeMetrics(in, font.metrics) || !in.Take(glyphs)) {
        return false;
    }
    for (std::uint32_t i = 0; i < glyphs; ++i) {
        char32_t codePoint = 0;
        Glyph glyph;
        // In code point order, each once, as written.
        if (!TakeGlyph(in, codePoint, glyph) ||
            (!font.glyphs.empty() && codePoint <= font.glyphs.back().first)) {
            return false;
        }
        font.glyphs.emplace_back(codePoint, std::move(glyph));
    }
    return true;
}

// The body starts with the writer's identity and a font count. Any mismatch or failure returns no
// fonts, not the fonts read so far.
std::vector<StoredFont> ParseBody(std::span<const std::uint8_t> body, std::string_view identity) {
    Reader in(body);
    std::string writtenBy;
    std::uint32_t count = 0;
    if (!in.TakeText(writtenBy) || writtenBy != identity || !in.Take(count)) {
        return {};
    }
    std::vector<StoredFont> fonts;
    for (std::uint32_t i = 0; i < count; ++i) {
        StoredFont font;
        // Keys must rise strictly under operator<, so two equal keys are rejected as well.
        if (!TakeFont(in, font) || (!fonts.empty() && !(fonts.back().key < font.key))) {
            return {};
        }
        fonts.push_back(std::move(font));
    }
    // A body with bytes left after the last font is treated as damaged.
    return in.AtEnd() ? std::move(fonts) : std::vector<StoredFont>{};
}

}  // namespace

std::vector<std::uint8_t> GlyphFileBytes(std::string_view identity, std::vector<StoredFont> fonts) {
    // The fonts are taken by value, so sorting leaves the caller's list as it was. The sort is
    // what lets ParseBody's order checks pass.
    std::sort(fonts.begin(), fonts.end(),
              [](const StoredFont& a, const StoredFont& b) { return a.key < b.key; });
    Writer body;
    body.PutText(identity);
    body.Put(static_cast<std::uint32_t>(fonts.size()));
    for (StoredFont& font : fonts) {
        std::sort(font.glyphs.begin(), font.glyphs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        PutFont(body, font);
    }
    Writer file;
    // The magic is written as raw bytes, with no length prefix.
    file.PutBytes(std::span(reinterpret_cast<const std::uint8_t*>(kMagic.data()), kMagic.size()));
    file.Put(kFormat);
    // The size and the checksum cover the body only, not the header.
    file.Put(static_cast<std::uint64_t>(body.Bytes().size()));
    file.Put(Checksum(body.Bytes()));
    file.PutBytes(body.Bytes());
    // Moves the buffer out of the Writer instead of copying it.
    return std::move(file.Bytes());
}

std::vector<StoredFont> ParseGlyphFile(std::span<const std::uint8_t> bytes,
                                       std::string_view identity) {
    // At least the 28 header bytes must be present before any field is read.
    if (bytes.size() < kHeaderSize ||
        std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) {
        return {};
    }
    // The Take results are not checked: the size check above guarantees that these 20 bytes hold
    // all three fields.
    Reader header(bytes.subspan(kMagic.size(), kHeaderSize - kMagic.size()));
    std::uint32_t format = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    header.Take(format);
    header.Take(size);
    header.Take(checksum);
    const auto body = bytes.subspan(kHeaderSize);
    // Short-circuiting means the checksum is only computed once the format and size match. A
    // truncated or extended file fails on its size.
    if (format != kFormat || size != body.size() || checksum != Checksum(body)) {
        return {};
    }
    return ParseBody(body, identity);
}

std::vector<StoredFont> ReadGlyphFile(const std::filesystem::path& file,
                                      std::string_view identity) {
    std::error_code error;
    // A failed stat gives no fonts. A zero size passes this check but maps to nullptr below.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileSize) {
        return {};
    }
    // The mapping is released when this function returns.
    const MappedFile bytes(file, size);
    if (bytes.Bytes() == nullptr) {
        return {};
    }
    // TakeText and TakeBytes assign into owned strings and vectors, so the returned fonts hold no
    // pointers into the mapping, which is unmapped on return.
    return ParseGlyphFile(std::span(static_cast<const std::uint8_t*>(bytes.Bytes()), bytes.Size()),
                          identity);
}

}  // namespace platform::gdi
