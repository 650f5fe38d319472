/*
 * Turns a FontDescription into a GDI logical font or font. It also reads screen metrics through a
 * temporarily selected font, for a setting's row height and for the system font's own description.
 */
#include "FontDescription.h"

#include <algorithm>

#include "WidgetMetrics.h"
#include "win32/user.h"

namespace {

// Calls `read` with `font` selected into the screen's device context; without a screen it
// leaves everything as it was.
template <typename Read>
void ReadOnScreen(HGDIOBJ font, Read read) {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(screen, font);
    read(screen);
    // The previous font goes back into the context before the context is released.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
}

}  // namespace

LOGFONTW LogicalFont(const FontDescription& font, FontWeight weight) {
    LOGFONTW logical{};
    logical.lfHeight = font.height;
    logical.lfWeight = weight == FontWeight::kBold ? FW_BOLD : FW_NORMAL;
    logical.lfCharSet = DEFAULT_CHARSET;
    // One character is kept for the terminator, which the zeroed LOGFONTW supplies; for example, a
    // 40-character face keeps its first 31.
    const int length = std::min(font.face.GetLength(), LF_FACESIZE - 1);
    std::copy_n(static_cast<LPCWSTR>(font.face), length, logical.lfFaceName);
    return logical;
}

HFONT CreateScreenFont(const FontDescription& font, FontWeight weight) {
    const LOGFONTW logical = LogicalFont(font, weight);
    return CreateFontIndirectW(&logical);
}

int MeasureRowHeight(const FontDescription& font) {
    HFONT measured = CreateScreenFont(font);
    TEXTMETRICW metrics{};
    ReadOnScreen(measured, [&](HDC screen) { GetTextMetricsW(screen, &metrics); });
    DeleteObject(measured);
    // Without a screen the metrics stay zero, so the minimum wins.
    return std::max(static_cast<int>(metrics.tmHeight), ScaleForScreen(kMinRowHeight));
}

FontDescription SystemFontDescription() {
    FontDescription font;
    ReadOnScreen(GetStockObject(SYSTEM_FONT), [&](HDC screen) {
        WCHAR face[LF_FACESIZE] = {};
        GetTextFaceW(screen, LF_FACESIZE, face);
        font.face = CString(face);
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(screen, &metrics)) {
            // Descent minus full height is minus the ascent, and a negative value means a
            // character height.
            font.height = metrics.tmDescent - metrics.tmHeight;
        }
    });
    return font;
}
