// The file of rendered glyphs kept from one run for the next: each font's metrics and the
// glyphs drawn in it, with what its font file was at the time. The file names the renderer
// that wrote it, and carries a checksum of its contents, so that a file from another build
// or another FreeType, or one damaged on the disk, is never drawn from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gdi/font_instance.h"

namespace platform::gdi {

struct StoredFont {
    FontKey key;
    std::string fileState;  // FileStateOf(key.file) when the glyphs were rendered
    FontMetrics metrics;
    std::vector<std::pair<char32_t, Glyph>> glyphs;  // by code point
};

// The file's bytes for `fonts`, which are put in key and code point order.
std::vector<std::uint8_t> GlyphFileBytes(std::string_view identity, std::vector<StoredFont> fonts);

// The fonts in `bytes`; none when they are damaged, cut short, or were written by a renderer
// other than `identity`.
std::vector<StoredFont> ParseGlyphFile(std::span<const std::uint8_t> bytes,
                                       std::string_view identity);

// The same from a file; none when it is missing, unreadable or larger than any glyph file.
std::vector<StoredFont> ReadGlyphFile(const std::filesystem::path& file, std::string_view identity);

}  // namespace platform::gdi
