// Font objects, the device's font table and enumeration.
#include <algorithm>
#include <cstring>

#include "gdi/font_resolve.h"
#include "gdi/system_font.h"
#include "platform/device_paths.h"

namespace gdi = platform::gdi;

namespace {

// A null pointer gives an empty view rather than being read.
std::u16string_view Terminated(LPCWSTR text) {
    return text == nullptr ? std::u16string_view{} : std::u16string_view(text);
}

// Truncates to capacity - 1 units and always terminates, so capacity must be at least 1.
void CopyName(std::u16string_view name, WCHAR* out, std::size_t capacity) {
    const std::size_t length = std::min(name.size(), capacity - 1);
    std::copy_n(name.begin(), length, out);
    out[length] = u'\0';
}

bool IsRegular(const gdi::FontFace& face) {
    return !face.bold && !face.italic;
}

}  // namespace

// A null LOGFONTW gives a null handle; otherwise the request is copied into a new registered Font.
HFONT CreateFontIndirectW(const LOGFONTW* font) {
    return font == nullptr ? nullptr : gdi::Make<HFONT, gdi::Font>(*font);
}

// Narrows each DWORD flag to the BYTE that LOGFONTW holds and copies the face name truncated to
// LF_FACESIZE - 1.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    CopyName(Terminated(faceName), font.lfFaceName, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

// Returns the number of faces the file added. A null name, or one with no host path, adds nothing
// and returns 0.
int AddFontResourceW(LPCWSTR fileName) {
    auto host = platform::device::ToHostPath(Terminated(fileName));
    if (fileName == nullptr || !host) {
        return 0;
    }
    return gdi::FontSet::Get().AddFile(*host);
}

BOOL RemoveFontResourceW(LPCWSTR fileName) {
    auto host = platform::device::ToHostPath(Terminated(fileName));
    if (fileName == nullptr || !host) {
        return FALSE;
    }
    return gdi::FontSet::Get().RemoveFile(*host) ? TRUE : FALSE;
}

// With a family, every face whose listed or own name matches gets its own callback. Without one,
// faces are merged into one entry per listed name.
int EnumFontFamiliesW(HDC, LPCWSTR family, FONTENUMPROCW callback, LPARAM param) {
    if (callback == nullptr) {
        return 0;
    }
    std::vector<gdi::FontFace> listed;
    for (gdi::FontFace& face : gdi::FontSet::Get().Faces()) {
        if (family != nullptr) {
            if (gdi::SameFaceName(gdi::ListedFamilyName(face.family), family) ||
                gdi::SameFaceName(face.family, family)) {
                listed.push_back(std::move(face));
            }
            continue;
        }
        // One entry per listed name, showing its regular face when it has one; an added
        // file of a family the device has already joins that family's entry.
        auto same = std::find_if(listed.begin(), listed.end(), [&](const gdi::FontFace& seen) {
            // Compared by listed name: an added file whose family is DejaVu Sans lists as Tahoma,
            // so it joins the device's Tahoma entry.
            return gdi::ListedFamilyName(seen.family) == gdi::ListedFamilyName(face.family);
        });
        if (same == listed.end()) {
            listed.push_back(std::move(face));
        } else if (IsRegular(face) && !IsRegular(*same)) {
            *same = std::move(face);
        }
    }
    // Stays 1 when nothing is listed; otherwise it is the last callback's result, and a 0 from the
    // callback stops the enumeration.
    int result = 1;
    for (const gdi::FontFace& face : listed) {
        ENUMLOGFONTW described{};
        LOGFONTW& font = described.elfLogFont;
        // Each entry takes the system font's height, and only weight, italic and charset are taken
        // from the face.
        font = gdi::SystemFontRequest();
        font.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = face.italic ? 1 : 0;
        font.lfCharSet = ANSI_CHARSET;
        const std::u16string name = gdi::ListedFamilyName(face.family);
        CopyName(name, font.lfFaceName, LF_FACESIZE);
        const std::u16string fullName =
            face.style.empty() || IsRegular(face) ? name : name + u" " + face.style;
        CopyName(fullName, described.elfFullName, LF_FULLFACESIZE);
        CopyName(face.style, described.elfStyle, LF_FACESIZE);
        // Resolving by the listed name goes back through Match's aliases, so "Tahoma" draws with
        // DejaVu Sans. An entry that cannot be resolved is skipped without a callback.
        auto instance = gdi::ResolveFont(font);
        if (!instance) {
            continue;
        }
        const TEXTMETRICW metrics = gdi::TextMetricsOf(*instance, font);
        result = callback(&described.elfLogFont, &metrics, TRUETYPE_FONTTYPE, param);
        if (result == 0) {
            break;
        }
    }
    return result;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    auto dc = gdi::FindDc(hdc);
    if (!dc || metrics == nullptr) {
        return FALSE;
    }
    auto instance = gdi::SelectedFontInstance(*dc);
    if (!instance) {
        return FALSE;
    }
    *metrics = gdi::TextMetricsOf(*instance, dc->font->request);
    return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR faceName) {
    auto dc = gdi::FindDc(hdc);
    if (!dc) {
        return 0;
    }
    // The name the font asked for is reported, not the face that matched it.
    std::u16string name = gdi::FaceNameOf(dc->font->request);
    if (name.empty()) {
        // No face asked for: report the one that draws.
        if (auto instance = gdi::SelectedFontInstance(*dc)) {
            name = instance->Face().family;
        }
    }
    if (faceName == nullptr) {
        // With no buffer, returns the length needed including the terminator.
        return static_cast<int>(name.size()) + 1;
    }
    if (count <= 0) {
        return 0;
    }
    CopyName(name, faceName, static_cast<std::size_t>(count));
    // Returns the units copied plus the terminator. For "Tahoma" with count 4, three units are
    // copied and 4 is returned.
    return static_cast<int>(
               std::min<std::size_t>(name.size(), static_cast<std::size_t>(count) - 1)) +
           1;
}
