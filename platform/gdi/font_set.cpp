#include "gdi/font_set.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "gdi/copy_memo.h"
#include "gdi/mapped_file.h"
#include "platform/utf.h"

namespace platform::gdi {
namespace {

constexpr std::array<const char*, 4> kDeviceFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
};

// For characters the device's faces lack (Chinese, Japanese, Korean, emoji), in the order
// they are asked; installed by the setup script from Debian's fonts-wqy-microhei and
// fonts-symbola.
constexpr std::array<const char*, 2> kFallbackFonts = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
};

constexpr char16_t kDefaultFamily[] = u"DejaVu Sans";

struct Alias {
    std::u16string_view windowsFace;
    std::u16string_view family;
};
constexpr std::array<Alias, 7> kAliases = {{
    {u"", kDefaultFamily},
    {u"Tahoma", kDefaultFamily},
    {u"MS Shell Dlg", kDefaultFamily},
    {u"Arial", kDefaultFamily},
    {u"Segoe UI", kDefaultFamily},
    {u"Courier New", u"DejaVu Sans Mono"},
    {u"Times New Roman", u"DejaVu Serif"},
}};

// The device's names of the fixed set's families, as a handheld lists its fonts.
constexpr std::array<Alias, 3> kListedNames = {{
    {u"Tahoma", kDefaultFamily},
    {u"Courier New", u"DejaVu Sans Mono"},
    {u"Times New Roman", u"DejaVu Serif"},
}};

}  // namespace

std::u16string ListedFamilyName(std::u16string_view family) {
    for (const Alias& listed : kListedNames) {
        if (SameFaceName(listed.family, family)) {
            return std::u16string(listed.windowsFace);
        }
    }
    return std::u16string(family);
}

bool SameFaceName(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

namespace {

FcConfig* Config(void* config) {
    return static_cast<FcConfig*>(config);
}

// fontconfig lists a face's typographic family first and the family GDI knows (the
// legacy one, e.g. "DejaVu Sans Condensed") last.
std::u16string LastStringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    FcChar8* last = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i) {
        last = value;
    }
    return last == nullptr ? std::u16string() : ToUtf16(reinterpret_cast<const char*>(last));
}

int IntegerOf(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

FontFace FaceOfPattern(FcPattern* pattern, const char* file) {
    FontFace face;
    face.file = file;
    face.index = IntegerOf(pattern, FC_INDEX, 0);
    face.family = LastStringOf(pattern, FC_FAMILY);
    face.style = LastStringOf(pattern, FC_STYLE);
    face.bold = IntegerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
    face.italic = IntegerOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    face.monospace = IntegerOf(pattern, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    return face;
}

// The faces a font file holds. Queried without a configuration: the program's fonts are
// its own, and a configuration adds nothing to what the file says of itself.
std::vector<FontFace> QueryFile(const std::string& file) {
    std::vector<FontFace> faces;
    FcFontSet* set = FcFontSetCreate();
    if (set == nullptr) {
        return faces;
    }
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(file.c_str()), static_cast<unsigned>(-1),
                       nullptr, nullptr, set);
    for (int i = 0; i < set->nfont; ++i) {
        faces.push_back(FaceOfPattern(set->fonts[i], file.c_str()));
    }
    FcFontSetDestroy(set);
    return faces;
}

// Whether the two files hold the same bytes: a font file installed twice under other names
// (the program's own font is often a copy of one the device has) is read by fontconfig once.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    const auto size = std::filesystem::file_size(a, error);
    if (error || size == 0 || size != std::filesystem::file_size(b, error) || error) {
        return false;
    }
    const MappedFile contentA(a, size);
    const MappedFile contentB(b, size);
    return contentA.Bytes() != nullptr && contentB.Bytes() != nullptr &&
           std::memcmp(contentA.Bytes(), contentB.Bytes(), size) == 0;
}

std::vector<FontFace> WithFile(std::vector<FontFace> faces, const std::string& file) {
    for (FontFace& face : faces) {
        face.file = file;
    }
    return faces;
}

}  // namespace

FontSet& FontSet::Get() {
    static FontSet set;
    return set;
}

FontSet::FontSet() {
    for (const char* file : kDeviceFonts) {
        auto faces = QueryFile(file);
        deviceFaces_.insert(deviceFaces_.end(), faces.begin(), faces.end());
    }
    ListFaces();
}

FontSet::~FontSet() {
    if (fallbackConfig_ != nullptr) {
        FcConfigDestroy(Config(fallbackConfig_));
    }
    FcFini();  // fontconfig's own caches would otherwise show as leaks
}

void FontSet::ListFaces() {
    faces_ = deviceFaces_;
    for (const Added& added : added_) {
        faces_.insert(faces_.end(), added.faces.begin(), added.faces.end());
    }
    // Families are listed stably, in the order the files were added.
    std::stable_sort(faces_.begin(), faces_.end(),
                     [](const FontFace& a, const FontFace& b) { return a.family < b.family; });
}

std::vector<FontFace> FontSet::FacesOfFile(const std::filesystem::path& file) const {
    // A copy found in an earlier run is taken from its memo: comparing reads both files whole.
    const std::optional<std::string> remembered = RememberedOriginal(file);
    for (const char* device : kDeviceFonts) {
        const bool copy = remembered ? *remembered == device : SameContent(file, device);
        if (copy) {
            if (!remembered) {
                RememberCopy(file, device);
            }
            std::vector<FontFace> faces;
            std::copy_if(deviceFaces_.begin(), deviceFaces_.end(), std::back_inserter(faces),
                         [device](const FontFace& face) { return face.file == device; });
            return WithFile(std::move(faces), file.string());
        }
    }
    for (const Added& added : added_) {
        if (SameContent(file, added.file)) {
            return WithFile(added.faces, file.string());
        }
    }
    return QueryFile(file.string());
}

std::vector<FontFace> FontSet::Faces() {
    std::lock_guard lock(mutex_);
    return faces_;
}

int FontSet::AddFile(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    for (Added& added : added_) {
        if (added.file == file) {
            ++added.references;
            return static_cast<int>(added.faces.size());
        }
    }
    std::vector<FontFace> faces = FacesOfFile(file);
    const int count = static_cast<int>(faces.size());
    if (count > 0) {
        added_.push_back(Added{file, 1, std::move(faces)});
        ListFaces();
    }
    return count;
}

bool FontSet::RemoveFile(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto found = std::find_if(added_.begin(), added_.end(),
                              [&](const Added& added) { return added.file == file; });
    if (found == added_.end()) {
        return false;
    }
    if (--found->references == 0) {
        added_.erase(found);
        ListFaces();
    }
    return true;
}

std::optional<FontFace> FontSet::Match(std::u16string_view faceName, bool bold, bool italic) {
    std::lock_guard lock(mutex_);
    if (faces_.empty()) {
        return std::nullopt;
    }
    std::u16string_view family = kDefaultFamily;
    const bool known = std::any_of(faces_.begin(), faces_.end(), [&](const FontFace& face) {
        return SameFaceName(face.family, faceName);
    });
    if (known) {
        family = faceName;
    } else {
        for (const Alias& alias : kAliases) {
            if (SameFaceName(alias.windowsFace, faceName)) {
                family = alias.family;
            }
        }
    }
    const FontFace* best = nullptr;
    int bestScore = -1;
    for (const FontFace& face : faces_) {
        const int score = (SameFaceName(face.family, family) ? 4 : 0) +
                          (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
        if (score > bestScore) {
            best = &face;
            bestScore = score;
        }
    }
    return *best;
}

std::optional<FontFace> FontSet::FallbackFor(char32_t codePoint) {
    std::lock_guard lock(mutex_);
    // Read on first need: the fallback files are large, and most runs never need them.
    if (fallbackConfig_ == nullptr) {
        FcConfig* config = FcConfigCreate();
        fallbackConfig_ = config;
        for (const char* file : kFallbackFonts) {
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file));
        }
    }
    FcFontSet* set = FcConfigGetFonts(Config(fallbackConfig_), FcSetApplication);
    if (set == nullptr) {
        return std::nullopt;
    }
    // The first added file that has the character wins, whatever order fontconfig keeps.
    for (const char* wanted : kFallbackFonts) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* pattern = set->fonts[i];
            FcChar8* file = nullptr;
            FcCharSet* characters = nullptr;
            if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch &&
                std::string_view(reinterpret_cast<const char*>(file)) == wanted &&
                FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) == FcResultMatch &&
                FcCharSetHasChar(characters, codePoint)) {
                return FaceOfPattern(pattern, wanted);
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform::gdi
