// The file of glyphs kept from one run for the next: what it keeps, and what it refuses.
#include "gdi/glyph_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform::gdi {
namespace {

// The identity written into the file and required on reading. Parsing against a different identity
// gives nothing.
constexpr char kIdentity[] = "build 1\nrenderer 1";

Glyph GlyphOfSize(int width, int height, std::uint8_t shade) {
    // Worked example: shade 90, x 5, y 7 gives 102. The uint8_t wraps past 255.
    Glyph glyph{1, height, width, height, width + 1, GlyphStride(width), {}};
    // Coverage holds stride bytes per row for height rows. Only the first width bytes of each row
    // are set, to shade + x + y, so a byte read into the wrong place changes the comparison.
    glyph.coverage.assign(static_cast<std::size_t>(glyph.stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glyph.coverage[static_cast<std::size_t>(y) * glyph.stride + x] =
                static_cast<std::uint8_t>(shade + x + y);
        }
    }
    return glyph;
}

StoredFont FontOf(int height, std::vector<std::pair<char32_t, Glyph>> glyphs) {
    StoredFont font;
    // The key depends only on the height, so the two sample fonts differ in their keys alone.
    font.key = FontKey{"/fonts/face.ttf", 0, height, 0, false, true, false};
    // An opaque string, copied unchanged and compared as a whole.
    font.fileState = "2049 77 700000 1700000000 5";
    font.metrics = FontMetrics{height - 3, 3, 2, 1, 6, 14, 2, 1, 4};
    font.glyphs = std::move(glyphs);
    return font;
}

// Two fonts given out of order, with glyphs out of order and one glyph with no pixels.
std::vector<StoredFont> SampleFonts() {
    return {FontOf(16, {{U'b', GlyphOfSize(5, 9, 30)}, {U'A', GlyphOfSize(9, 11, 60)}}),
            FontOf(12, {{U' ', GlyphOfSize(0, 0, 0)}, {U'\u00e9', GlyphOfSize(6, 8, 90)}})};
}

// Compares the glyphs in order, so the comparison also checks the order in which fonts and glyphs
// are read back.
void ExpectSameFont(const StoredFont& read, const StoredFont& written) {
    EXPECT_EQ(read.key, written.key);
    EXPECT_EQ(read.fileState, written.fileState);
    EXPECT_EQ(read.metrics.ascent, written.metrics.ascent);
    EXPECT_EQ(read.metrics.strikeOutPosition, written.metrics.strikeOutPosition);
    ASSERT_EQ(read.glyphs.size(), written.glyphs.size());
    for (std::size_t i = 0; i < read.glyphs.size(); ++i) {
        const auto& [readPoint, readGlyph] = read.glyphs[i];
        const auto& [writtenPoint, writtenGlyph] = written.glyphs[i];
        EXPECT_EQ(readPoint, writtenPoint);
        EXPECT_EQ(readGlyph.left, writtenGlyph.left);
        EXPECT_EQ(readGlyph.top, writtenGlyph.top);
        EXPECT_EQ(readGlyph.width, writtenGlyph.width);
        EXPECT_EQ(readGlyph.height, writtenGlyph.height);
        EXPECT_EQ(readGlyph.advance, writtenGlyph.advance);
        EXPECT_EQ(readGlyph.stride, writtenGlyph.stride);
        EXPECT_EQ(readGlyph.coverage, writtenGlyph.coverage);
    }
}

TEST(GlyphFile, ReadsBackWhatWasWrittenInKeyAndCodePointOrder) {
    // The file is written from fonts out of order and read back sorted. The 12 px font comes
    // before the 16 px one, 'A' (0x41) before 'b' (0x62), and ' ' (0x20) before U+00E9.
    const auto fonts = ParseGlyphFile(GlyphFileBytes(kIdentity, SampleFonts()), kIdentity);
    ASSERT_EQ(fonts.size(), 2u);
    ExpectSameFont(fonts[0],
                   FontOf(12, {{U' ', GlyphOfSize(0, 0, 0)}, {U'\u00e9', GlyphOfSize(6, 8, 90)}}));
    ExpectSameFont(fonts[1],
                   FontOf(16, {{U'A', GlyphOfSize(9, 11, 60)}, {U'b', GlyphOfSize(5, 9, 30)}}));
}

TEST(GlyphFile, AnotherRendererOrAnyDamageGivesNothing) {
    const auto bytes = GlyphFileBytes(kIdentity, SampleFonts());
    // The same bytes under another identity give nothing.
    EXPECT_TRUE(ParseGlyphFile(bytes, "build 2\nrenderer 1").empty());
    // Every truncation, from empty to one byte short, must be refused.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_TRUE(ParseGlyphFile(std::span(bytes).first(size), kIdentity).empty()) << size;
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_TRUE(ParseGlyphFile(longer, kIdentity).empty());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto damaged = bytes;
        // Flipping bit 4 of any single byte must be caught.
        damaged[at] ^= 0x10;
        EXPECT_TRUE(ParseGlyphFile(damaged, kIdentity).empty()) << "byte " << at;
    }
}

// Files whose checksum holds but whose contents no run writes: each is refused whole.
TEST(GlyphFile, ContentsNoRunWritesAreRefused) {
    // Each case changes the sample fonts before writing, so the writer produces the bytes and
    // their checksum, and only the contents are out of range.
    const std::vector<std::pair<const char*, std::function<void(std::vector<StoredFont>&)>>> cases =
        {
            {"a glyph wider than any face draws",
             [](auto& fonts) { fonts[0].glyphs[0].second = GlyphOfSize(4000, 1, 0); }},
            {"a code point beyond Unicode",
             [](auto& fonts) { fonts[0].glyphs[0].first = 0x110000; }},
            {"one code point twice",
             [](auto& fonts) { fonts[0].glyphs[1].first = fonts[0].glyphs[0].first; }},
            {"one font twice", [](auto& fonts) { fonts[1].key = fonts[0].key; }},
            {"a font path longer than any path",
             [](auto& fonts) { fonts[0].key.file = std::string(5000, 'f'); }},
            {"coverage short of the glyph's rows",
             [](auto& fonts) { fonts[0].glyphs[0].second.coverage.pop_back(); }},
        };
    for (const auto& [what, change] : cases) {
        auto fonts = SampleFonts();
        change(fonts);
        // A single bad glyph or font refuses the whole file, not just the bad entry.
        EXPECT_TRUE(ParseGlyphFile(GlyphFileBytes(kIdentity, fonts), kIdentity).empty()) << what;
    }
}

TEST(GlyphFile, AMissingOrUnreadableFileGivesNothing) {
    const auto folder = std::filesystem::path(::testing::TempDir()) /
                        ("nuv_glyph_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ReadGlyphFile(folder / "missing", kIdentity).empty());
    // A folder is not a file, and reading one gives nothing.
    EXPECT_TRUE(ReadGlyphFile(folder, kIdentity).empty()) << "a folder";
    const auto bytes = GlyphFileBytes(kIdentity, SampleFonts());
    std::ofstream(folder / "glyphs", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The same bytes, read from disk, give both fonts.
    EXPECT_EQ(ReadGlyphFile(folder / "glyphs", kIdentity).size(), 2u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::gdi
