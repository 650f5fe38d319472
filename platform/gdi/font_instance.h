// One font face at one size, as FreeType renders it, with its glyphs cached. Instances
// are shared by every HFONT asking for the same thing, so creating and deleting fonts
// around each drawing (as the program does) keeps the cache warm. An instance whose glyphs
// an earlier run kept (glyph_store.h) starts with them, and opens its face only for others.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gdi/font_set.h"
#include "gdi/mapped_file.h"

namespace platform::gdi {

// Glyph rows are padded to a whole number of the eight pixels text is blended in at a time.
constexpr int GlyphStride(int width) {
    return (width + 7) / 8 * 8;
}

struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    int advance = 0;  // whole pixels, as GDI places characters
    // Each row's coverage is followed by none up to `stride`, a whole number of the eight
    // pixels text is blended in at a time, so that a narrow glyph needs no narrower pass.
    int stride = 0;
    std::vector<std::uint8_t> coverage;  // stride * height, 0..255
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    int underlinePosition = 0;  // pixels below the baseline
    int lineThickness = 1;      // underline and strike-out
    int strikeOutPosition = 0;  // pixels above the baseline
    int Height() const { return ascent + descent; }
};

struct FontRequest {
    FontFace face;
    int height = 0;           // LOGFONT convention, never 0 here
    int width = 0;            // average character width; 0 keeps the face's proportions
    bool emboldened = false;  // synthesised: the face has no bold of its own
    bool slanted = false;     // synthesised italic
    bool monochrome = false;  // no anti-aliasing
};

// What tells one instance from another.
struct FontKey {
    std::string file;
    int index = 0;
    int height = 0;
    int width = 0;
    bool emboldened = false;
    bool slanted = false;
    bool monochrome = false;
    static FontKey Of(const FontRequest& request);
    auto operator<=>(const FontKey&) const = default;
};

struct StoredFont;
struct FontLibrary;

class FontInstance {
  public:
    // nullptr when the face cannot be opened.
    static std::shared_ptr<FontInstance> Get(const FontRequest& request);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    const FontFace& Face() const { return request_.face; }
    // Thread-safe; the reference stays valid for the instance's life.
    const Glyph& GlyphOf(char32_t codePoint);
    // The advance of each UTF-16 unit (the second half of a surrogate pair advances 0).
    std::vector<int> Advances(std::u16string_view text);

    // What every instance has rendered from its own face, to keep for the next run.
    static std::vector<StoredFont> RenderedFonts();

  private:
    explicit FontInstance(const FontRequest& request);
    // Takes the metrics and glyphs kept from an earlier run, if there are any.
    bool TakeStored();
    // Opens the face at the requested size; the metrics too unless they are known.
    bool Open();
    // `own` is false for a glyph that another face draws, or the face's box for a missing
    // character: which faces are installed may change before the next run.
    Glyph Render(char32_t codePoint, bool& own);
    // The same size in a fallback face that has `codePoint`, or nullptr.
    FontInstance* FallbackFor(char32_t codePoint);

    std::shared_ptr<FontLibrary> library_;
    FontRequest request_;
    std::shared_ptr<const MappedFile> file_;  // the face reads its bytes from here
    void* face_ = nullptr;                    // FT_Face, opened on first need
    std::string fileState_;  // of the face's file as read; empty: its glyphs are not kept
    bool measured_ = false;
    FontMetrics metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;  // never erased: references stay valid
    std::unordered_set<char32_t> borrowed_;       // glyphs not rendered from the face itself
    // The glyphs of the first code points once rendered, read without the lock: nearly
    // every character drawn is one of them, and every one is looked up twice.
    std::array<std::atomic<const Glyph*>, 256> commonGlyphs_{};
    // Opened on first need, by file and face index; each serves only this instance.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontInstance>> fallbacks_;
};

// What besides a font decides how its glyphs come out: the FreeType library file loaded and
// FreeType's settings from the environment. Empty when the library cannot be told.
std::string RendererState();

// Decodes one code point at `index` (surrogate pairs joined, unpaired ones as U+FFFD) and
// returns how many units it took.
int DecodeUtf16(std::u16string_view text, std::size_t index, char32_t& codePoint);

}  // namespace platform::gdi
