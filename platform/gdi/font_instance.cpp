/*
 * Turns font requests into rendered glyphs and metrics through FreeType, keeping one instance per
 * distinct FontKey in a process-wide map and one memory mapping per font file. Get first tries
 * glyphs that glyph_store kept from an earlier run, and opens the face only when none were kept.
 * GlyphOf renders each glyph on demand through Render, which draws a character the face lacks from
 * a fallback face instead. Metrics are worked out once, in Open, unless they came from the store.
 * RenderedFonts hands each instance's own glyphs back for storing, leaving out borrowed ones. The
 * font mutex guards FreeType and these maps, while GlyphOf reads glyphs it has already published
 * in commonGlyphs_ without taking it.
 */
#include "gdi/font_instance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "gdi/file_state.h"
#include "gdi/glyph_file.h"
#include "gdi/glyph_store.h"

namespace platform::gdi {
namespace {

// FreeType objects are not thread-safe: every FreeType call and cache change holds this.
std::mutex& FontMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// Every instance holds the library, so it outlives the faces whatever order statics
// (such as the stock font) are destroyed in at exit.
struct FontLibrary {
    FT_Library handle = nullptr;
    // If FT_Init_FreeType fails, handle stays null, and Open checks for that before it makes any
    // face.
    FontLibrary() { FT_Init_FreeType(&handle); }
    ~FontLibrary() { FT_Done_FreeType(handle); }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
};

namespace {

std::shared_ptr<FontLibrary> TheLibrary() {
    // There is one library for the process, and each instance holds a copy of this shared_ptr.
    static const auto library = std::make_shared<FontLibrary>();
    return library;
}

std::map<FontKey, std::shared_ptr<FontInstance>>& Instances() {
    static std::map<FontKey, std::shared_ptr<FontInstance>> instances;
    return instances;
}

// One mapping of each font file, whatever sizes are drawn from it: the pages FreeType reads
// are resident once, not once per size. Called with the font mutex held.
std::shared_ptr<const MappedFile> MapFontFile(const std::string& file) {
    // Weak pointers keep a file mapped only while some instance holds it, and an expired entry is
    // mapped afresh. operator[] leaves an empty entry behind even when the mapping then fails.
    static std::map<std::string, std::weak_ptr<const MappedFile>> mapped;
    if (auto kept = mapped[file].lock()) {
        return kept;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A size that cannot be read is passed as 0, and a mapping that yields no bytes counts as
    // failure.
    auto bytes = std::make_shared<const MappedFile>(file, error ? 0 : size);
    if (bytes->Bytes() == nullptr) {
        return nullptr;
    }
    mapped[file] = bytes;
    return bytes;
}

FT_Face FaceOf(void* face) {
    return static_cast<FT_Face>(face);
}

int Round26(FT_Pos value) {
    // Converts 26.6 fixed point to whole pixels, rounding halves up: 100 (1.5625 px) gives (100 +
    // 32) >> 6 = 2.
    return static_cast<int>((value + 32) >> 6);
}

constexpr double kSlant = 0.2;  // horizontal shear of synthesised italics

}  // namespace

int DecodeUtf16(std::u16string_view text, std::size_t index, char32_t& codePoint) {
    // Returns how many UTF-16 units the code point used, and index must be below the text's size.
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. A lone surrogate of either kind becomes U+FFFD and uses one unit.
    const char16_t unit = text[index];
    if (unit >= 0xD800 && unit <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
        text[index + 1] <= 0xDFFF) {
        codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(text[index + 1]) - 0xDC00);
        return 2;
    }
    codePoint = unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit;
    return 1;
}

FontKey FontKey::Of(const FontRequest& request) {
    // Two requests that are equal in these seven fields share one cached instance.
    return FontKey{request.face.file,  request.face.index, request.height,    request.width,
                   request.emboldened, request.slanted,    request.monochrome};
}

std::string RendererState() {
    // Describes the FreeType build actually loaded: the file dladdr finds for FT_Init_FreeType and
    // its file state, with the FREETYPE_PROPERTIES setting on a second line. The result is empty
    // when that file cannot be found or stat'ed.
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&FT_Init_FreeType), &library) == 0 ||
        library.dli_fname == nullptr) {
        return {};
    }
    const std::string state = FileStateOf(library.dli_fname);
    const char* properties = std::getenv("FREETYPE_PROPERTIES");
    return state.empty() ? state
                         : std::string(library.dli_fname) + ' ' + state + '\n' +
                               (properties != nullptr ? properties : "");
}

std::shared_ptr<FontInstance> FontInstance::Get(const FontRequest& request) {
    // Lookup, creation and insertion all happen under the font mutex, so two threads asking for
    // the same key get one instance.
    std::lock_guard lock(FontMutex());
    const FontKey key = FontKey::Of(request);
    auto& instances = Instances();
    auto found = instances.find(key);
    if (found != instances.end()) {
        return found->second;
    }
    std::shared_ptr<FontInstance> instance(new FontInstance(request));
    // When the store has kept glyphs, the face is not opened yet; Render opens it for the first
    // glyph it must draw. A request with neither kept glyphs nor an openable face is not cached,
    // so a later call tries again.
    if (!instance->TakeStored() && !instance->Open()) {
        return nullptr;
    }
    instances.emplace(key, instance);
    return instance;
}

std::vector<StoredFont> FontInstance::RenderedFonts() {
    std::lock_guard lock(FontMutex());
    std::vector<StoredFont> fonts;
    for (const auto& [key, instance] : Instances()) {
        // An empty file state means the glyphs cannot be tied to the file as it is now, so they
        // are not offered for storing.
        if (instance->fileState_.empty()) {
            continue;
        }
        StoredFont font{key, instance->fileState_, instance->metrics_, {}};
        for (const auto& [codePoint, glyph] : instance->glyphs_) {
            // Glyphs that came from a fallback face, or that this face lacks, are left out.
            if (!instance->borrowed_.contains(codePoint)) {
                font.glyphs.emplace_back(codePoint, glyph);
            }
        }
        fonts.push_back(std::move(font));
    }
    return fonts;
}

FontInstance::FontInstance(const FontRequest& request)
    : library_(TheLibrary()), request_(request) {}

FontInstance::~FontInstance() {
    if (face_ != nullptr) {
        FT_Done_Face(FaceOf(face_));
    }
}

bool FontInstance::TakeStored() {
    std::optional<StoredFont> stored = glyph_store::Take(FontKey::Of(request_));
    if (!stored) {
        return false;
    }
    fileState_ = std::move(stored->fileState);
    metrics_ = stored->metrics;
    // Setting measured_ makes Open keep these stored metrics instead of working them out again.
    measured_ = true;
    for (auto& [codePoint, glyph] : stored->glyphs) {
        glyphs_.emplace(codePoint, std::move(glyph));
    }
    return true;
}

bool FontInstance::Open() {
    // Glyphs from a file that changed since the kept ones were rendered would not match them.
    const std::string state = FileStateOf(request_.face.file);
    // If the metrics came from the store and the file's state differs now, fileState_ is cleared
    // so that RenderedFonts skips this instance. Otherwise it records the present state.
    fileState_ = measured_ && state != fileState_ ? std::string() : state;
    file_ = MapFontFile(request_.face.file);
    FT_Face face = nullptr;
    // On failure face_ stays null, so a later Render tries to open the face again.
    if (library_->handle == nullptr || file_ == nullptr ||
        FT_New_Memory_Face(library_->handle, static_cast<const FT_Byte*>(file_->Bytes()),
                           static_cast<FT_Long>(file_->Size()), request_.face.index, &face) != 0) {
        return false;
    }
    face_ = face;
    // A face that reports 0 units per em is treated as having 2048.
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    // Windows measures the cell from the OS/2 table's win ascent and descent.
    double ascentUnits = face->ascender;
    double descentUnits = -face->descender;
    double averageUnits = face->max_advance_width / 2.0;
    // The OS/2 values replace the hhea ones only when win ascent plus win descent is positive.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
        averageUnits = os2->xAvgCharWidth;
    }
    // Floored at 1 unit so that the divisions below cannot be by zero.
    const double cellUnits = std::max(1.0, ascentUnits + descentUnits);
    // Negative heights ask for the character (em) height, positive ones for the cell height.
    const double emPixels =
        request_.height < 0 ? -request_.height : request_.height * unitsPerEm / cellUnits;
    const int ppem = std::max(1, static_cast<int>(std::lround(emPixels)));
    const double scale = ppem / unitsPerEm;
    int widthPpem = ppem;
    // A width asks for the average character width: width 8 with an average of 1000 of 2048 units
    // gives 8 * 2048 / 1000 = 16.4, so widthPpem is 16. Without a width, the horizontal size
    // follows the height.
    if (request_.width > 0 && averageUnits > 0) {
        widthPpem =
            std::max(1, static_cast<int>(std::lround(request_.width * unitsPerEm / averageUnits)));
    }
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(widthPpem), static_cast<FT_UInt>(ppem)) !=
        0) {
        return false;
    }
    if (request_.slanted) {
        // The matrix is in 16.16 fixed point with xx and yy at 1 and xy at 0.2, so x moves right
        // by 0.2 of a pixel for each pixel of height.
        FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kSlant * 0x10000), 0, 0x10000};
        FT_Set_Transform(face, &shear, nullptr);
    }
    // Size and slant are set on every open, but metrics are computed only once.
    if (measured_) {
        return true;  // kept from an earlier run, as they come out below
    }
    measured_ = true;
    // A positive height fixes the cell exactly: ascent is its share and descent is the rest, so
    // the two sum to the request. For example, 16 with an ascent of 1900 in a 2500-unit cell gives
    // 12 and 4.
    if (request_.height > 0) {
        metrics_.ascent = static_cast<int>(std::lround(request_.height * ascentUnits / cellUnits));
        metrics_.descent = request_.height - metrics_.ascent;
    } else {
        metrics_.ascent = static_cast<int>(std::lround(ascentUnits * scale));
        metrics_.descent = static_cast<int>(std::lround(descentUnits * scale));
    }
    // The cell height minus the em size, floored at 0.
    metrics_.internalLeading = std::max(0, metrics_.Height() - ppem);
    const double lineUnits = face->height;  // hhea line spacing, including its gap
    // The hhea line spacing beyond the cell, floored at 0.
    metrics_.externalLeading =
        std::max(0, static_cast<int>(std::lround((lineUnits - cellUnits) * scale)));
    const double horizontal = static_cast<double>(widthPpem) / unitsPerEm;
    metrics_.averageCharWidth =
        std::max(1, static_cast<int>(std::lround(averageUnits * horizontal)));
    metrics_.maxCharWidth =
        std::max(1, static_cast<int>(std::lround(face->max_advance_width * horizontal)));
    metrics_.lineThickness =
        std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
    metrics_.underlinePosition =
        std::clamp(static_cast<int>(std::lround(-face->underline_position * scale)), 1,
                   std::max(1, metrics_.descent - metrics_.lineThickness));
    // The strike-out line is placed at a third of the ascent.
    metrics_.strikeOutPosition = static_cast<int>(std::lround(ascentUnits * scale / 3.0));
    return true;
}

FontInstance* FontInstance::FallbackFor(char32_t codePoint) {
    // Each fallback face is opened once per instance, at this instance's size and style. A failed
    // open leaves its entry empty, so it is retried for the next character.
    const std::optional<FontFace> fallback = FontSet::Get().FallbackFor(codePoint);
    if (!fallback) {
        return nullptr;
    }
    auto& instance = fallbacks_[{fallback->file, fallback->index}];
    if (instance == nullptr) {
        FontRequest request = request_;
        request.face = *fallback;
        std::unique_ptr<FontInstance> opened(new FontInstance(request));
        if (!opened->Open()) {
            return nullptr;
        }
        instance = std::move(opened);
    }
    return instance.get();
}

Glyph FontInstance::Render(char32_t codePoint, bool& own) {
    Glyph glyph;
    own = false;
    // A face that has not been opened yet (glyphs came from the store) is opened here; if that
    // fails, an empty glyph is returned.
    if (face_ == nullptr && !Open()) {
        return glyph;
    }
    FT_Face face = FaceOf(face_);
    // A character the face lacks comes from a fallback face at the same size rather than
    // as an empty box.
    const bool present = FT_Get_Char_Index(face, codePoint) != 0;
    if (!present) {
        if (FontInstance* fallback = FallbackFor(codePoint)) {
            bool fallbackOwn = false;
            // The fallback's glyph comes back with own left false, so GlyphOf counts it as
            // borrowed.
            return fallback->Render(codePoint, fallbackOwn);
        }
    }
    const FT_Int32 target = request_.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Char(face, codePoint, FT_LOAD_DEFAULT | target) != 0) {
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    if (request_.emboldened) {
        // Emboldening changes the outline, so it must come before rendering.
        FT_GlyphSlot_Embolden(slot);
    }
    if (FT_Render_Glyph(slot, request_.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) !=
        0) {
        return glyph;
    }
    glyph.advance = Round26(slot->advance.x);
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.stride = GlyphStride(glyph.width);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.stride) * glyph.height);
    // Only the magnitude of FreeType's pitch is used, and rows are copied into the glyph's own
    // stride.
    const int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < glyph.width; ++x) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono bitmaps pack eight pixels into a byte, most significant bit first, and a
                // set bit becomes full coverage 255.
                value = (row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const int levels = std::max(1, bitmap.num_grays - 1);
                // Grey levels are scaled to 0..255, so 256 grays leaves values unchanged. Any
                // other pixel mode leaves coverage at 0.
                value = static_cast<std::uint8_t>(row[x] * 255 / levels);
            }
            glyph.coverage[static_cast<std::size_t>(y) * glyph.stride + x] = value;
        }
    }
    // own is true only when this face has the character. A lacking character with no fallback is
    // still drawn from this face, but counts as borrowed.
    own = present;
    return glyph;
}

const Glyph& FontInstance::GlyphOf(char32_t codePoint) {
    // Once rendered, code points below commonGlyphs_' size are answered without the lock; the
    // acquire load pairs with the release store below, so a reader sees a complete glyph.
    const bool common = codePoint < commonGlyphs_.size();
    if (common) {
        if (const Glyph* known = commonGlyphs_[codePoint].load(std::memory_order_acquire)) {
            return *known;
        }
    }
    std::lock_guard lock(FontMutex());
    auto found = glyphs_.find(codePoint);
    // Each glyph is rendered once and kept, and a failed render is kept too as an empty glyph.
    if (found == glyphs_.end()) {
        bool own = false;
        found = glyphs_.emplace(codePoint, Render(codePoint, own)).first;
        if (own) {
            // Only glyphs drawn from this face are reported to glyph_store; borrowed ones are
            // recorded so that RenderedFonts leaves them out.
            glyph_store::NoteRendered();
        } else {
            borrowed_.insert(codePoint);
        }
    }
    if (common) {
        commonGlyphs_[codePoint].store(&found->second, std::memory_order_release);
    }
    return found->second;
}

std::vector<int> FontInstance::Advances(std::u16string_view text) {
    // There is one entry per UTF-16 unit: a surrogate pair's advance goes on its first unit and
    // the second stays 0, so the entries still sum to the run's width.
    std::vector<int> advances(text.size(), 0);
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const int units = DecodeUtf16(text, i, codePoint);
        advances[i] = GlyphOf(codePoint).advance;
        i += static_cast<std::size_t>(units);
    }
    return advances;
}

}  // namespace platform::gdi
