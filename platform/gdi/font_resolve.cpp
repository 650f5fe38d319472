/*
 * Turns a LOGFONTW into a shared FontInstance and reports that instance back as TEXTMETRICW.
 * ResolveFont asks FontSet::Match for a face, then builds a FontRequest with the size clamped and
 * bold or italic synthesised only where the matched face lacks them. SelectedFontInstance resolves
 * a DC's font on first use and keeps the result on the Font object. TextMetricsOf combines the
 * instance's measured metrics with what the LOGFONTW asked for.
 */
#include "gdi/font_resolve.h"

#include <algorithm>

#include "gdi/system_font.h"

namespace platform::gdi {
namespace {

constexpr char16_t kSystemFace[] = u"Tahoma";
constexpr int kSystemFontPoints = 9;
constexpr LONG kMaxFontPixels = 1024;  // larger requests draw at this size

BYTE FamilyBits(const FontFace& face) {
    if (face.monospace) {
        return FF_MODERN;
    }
    return face.family.find(u"Serif") != std::u16string::npos ? FF_ROMAN : FF_SWISS;
}

}  // namespace

LOGFONTW SystemFontRequest() {
    LOGFONTW font{};
    const int dpi = Display().dpi;
    // Points to pixels, rounded to nearest by adding half of 72, and negated so the height is the
    // character height. At 96 dpi: (9 * 96 + 36) / 72 = 12, giving -12; at 120 dpi it gives -15.
    font.lfHeight = -((kSystemFontPoints * dpi + 36) / 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::copy(std::begin(kSystemFace), std::end(kSystemFace), font.lfFaceName);
    return font;
}

std::u16string FaceNameOf(const LOGFONTW& font) {
    const WCHAR* end = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, u'\0');
    return std::u16string(font.lfFaceName, end);
}

std::shared_ptr<FontInstance> ResolveFont(const LOGFONTW& font) {
    const bool bold = font.lfWeight >= FW_SEMIBOLD;
    const bool italic = font.lfItalic != 0;
    auto face = FontSet::Get().Match(FaceNameOf(font), bold, italic);
    if (!face) {
        return nullptr;
    }
    FontRequest request;
    // A zero height takes the system font's size, so the FontRequest never gets height 0. The sign
    // is kept, and the clamp bounds it on both sides.
    const LONG height = font.lfHeight != 0 ? font.lfHeight : SystemFontRequest().lfHeight;
    request.height = std::clamp<LONG>(height, -kMaxFontPixels, kMaxFontPixels);
    request.width = std::clamp<LONG>(font.lfWidth, 0, kMaxFontPixels);
    // Synthesised only when the match lacks the style: a bold request that matched DejaVu Sans
    // Bold renders that face as it is.
    request.emboldened = bold && !face->bold;
    request.slanted = italic && !face->italic;
    request.monochrome = font.lfQuality == NONANTIALIASED_QUALITY;
    request.face = std::move(*face);
    return FontInstance::Get(request);
}

TEXTMETRICW TextMetricsOf(FontInstance& instance, const LOGFONTW& font) {
    const FontMetrics& metrics = instance.Metrics();
    TEXTMETRICW tm{};
    tm.tmHeight = metrics.Height();
    tm.tmAscent = metrics.ascent;
    tm.tmDescent = metrics.descent;
    tm.tmInternalLeading = metrics.internalLeading;
    tm.tmExternalLeading = metrics.externalLeading;
    tm.tmAveCharWidth = metrics.averageCharWidth;
    tm.tmMaxCharWidth = metrics.maxCharWidth;
    tm.tmWeight = font.lfWeight != FW_DONTCARE ? font.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = Display().dpi;
    tm.tmDigitizedAspectY = Display().dpi;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.lfItalic != 0 ? 1 : 0;
    tm.tmUnderlined = font.lfUnderline != 0 ? 1 : 0;
    tm.tmStruckOut = font.lfStrikeOut != 0 ? 1 : 0;
    // TMPF_FIXED_PITCH set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE |
                                            (instance.Face().monospace ? 0 : TMPF_FIXED_PITCH) |
                                            FamilyBits(instance.Face()));
    // A request for DEFAULT_CHARSET reports ANSI_CHARSET; any other charset is echoed back
    // unchanged.
    tm.tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
    return tm;
}

std::shared_ptr<FontInstance> SelectedFontInstance(DeviceContext& dc) {
    // The lock lets one thread resolve a shared Font while the others wait. A failed resolution
    // stays null and is tried again on the next call.
    std::lock_guard lock(dc.font->mutex);
    if (!dc.font->instance) {
        dc.font->instance = ResolveFont(dc.font->request);
    }
    return dc.font->instance;
}

}  // namespace platform::gdi
