// DrawTextW: lays the text out in a rectangle and draws it line by line. The whole call
// leaves one text record, so a wrapped message reads as one string in the text map.
#include <utility>

#include "gdi/font_resolve.h"
#include "gdi/text_layout.h"
#include "gdi/text_renderer.h"

namespace gdi = platform::gdi;

int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    auto dc = gdi::FindDc(hdc);
    // A null text is accepted only with a zero count.
    if (!dc || rect == nullptr || (text == nullptr && count != 0)) {
        return 0;
    }
    auto font = gdi::SelectedFontInstance(*dc);
    if (!font) {
        return 0;
    }
    // A negative count makes the text run to its first null; otherwise exactly count units are
    // used.
    const std::u16string_view view =
        count < 0 ? std::u16string_view(text)
                  : std::u16string_view(text, static_cast<std::size_t>(count));
    const gdi::FontMetrics& metrics = font->Metrics();
    gdi::TextLayout layout = gdi::LayoutText(
        view, *rect, format, [&](std::u16string_view part) { return font->Advances(part); },
        metrics.Height(), metrics.averageCharWidth);
    // With DT_CALCRECT the rectangle is only measured: it receives the layout's bounds, and
    // nothing is drawn or recorded.
    if ((format & DT_CALCRECT) != 0) {
        *rect = layout.bounds;
        return layout.returnedHeight;
    }
    RECT clip = dc->DrawableArea();
    if ((format & DT_NOCLIP) == 0) {
        // Unless DT_NOCLIP is set, drawing is also kept inside the requested rectangle, moved to
        // surface coordinates.
        clip = gdi::Intersection(clip, dc->ToSurface(gdi::Normalized(*rect)));
    }
    RECT drawn{0, 0, 0, 0};
    for (const gdi::LaidOutLine& line : layout.lines) {
        const gdi::TextRun run{line.topLeft, line.text, line.advances, line.underlinedUnit};
        const RECT part = gdi::DrawTextRun(*dc, *font, run, clip);
        if (gdi::IsEmptyArea(part)) {
            continue;
        }
        // This grows a union of the lines actually drawn; fully clipped lines add nothing.
        drawn = gdi::IsEmptyArea(drawn)
                    ? part
                    : RECT{std::min(drawn.left, part.left), std::min(drawn.top, part.top),
                           std::max(drawn.right, part.right), std::max(drawn.bottom, part.bottom)};
    }
    // The call leaves one record, and only when something visible was drawn and there is shown
    // text.
    if (!gdi::IsEmptyArea(drawn) && !layout.shownText.empty()) {
        dc->surface->AddText(gdi::TextRecord{drawn, std::move(layout.shownText), dc->textColor});
    }
    return layout.returnedHeight;
}
