/*
 * Draws one line of text onto a DC's surface. It maps the run's logical top-left to surface
 * coordinates, and in OPAQUE mode fills the cell with the background and drops text records under
 * it first. Each code point's glyph is then blended from its coverage mask at the pen, which moves
 * by the run's advances. Bars for a prefixed character and the font's underline and strikeout are
 * drawn last. All drawing stays within the clip and the surface.
 */
#include "gdi/text_renderer.h"

#include <numeric>

#include "gdi/coverage_blend.h"
#include "gdi/raster.h"

namespace platform::gdi {
namespace {

void DrawGlyph(Surface& surface, const Glyph& glyph, POINT pen, int baseline, const RECT& clip,
               std::uint32_t color) {
    // The whole stride is drawn where the clip allows: the columns past the glyph's own
    // carry no coverage and leave their pixels as they are.
    const RECT box{pen.x + glyph.left, baseline - glyph.top, pen.x + glyph.left + glyph.stride,
                   baseline - glyph.top + glyph.height};
    const RECT area = Clipped(surface, box, clip);
    if (IsEmptyArea(area)) {
        return;
    }
    // The mask starts where the clipped area begins inside the glyph box and keeps the glyph's
    // stride: clipping 2 rows off the top and 3 columns off the left starts at 2*stride+3.
    const CoverageMask mask{
        glyph.coverage.data() + static_cast<std::size_t>(area.top - box.top) * glyph.stride +
            static_cast<std::size_t>(area.left - box.left),
        static_cast<std::size_t>(glyph.stride), static_cast<std::size_t>(area.right - area.left),
        static_cast<std::size_t>(area.bottom - area.top)};
    // Surface rows are Width() pixels apart.
    BlendCoverage(surface.Row(area.top) + area.left, static_cast<std::size_t>(surface.Width()),
                  mask, color);
}

}  // namespace

int RunWidth(std::span<const int> advances) {
    return std::accumulate(advances.begin(), advances.end(), 0);
}

RECT DrawTextRun(DeviceContext& dc, FontInstance& font, const TextRun& run, const RECT& clip) {
    Surface& surface = *dc.surface;
    const FontMetrics& metrics = font.Metrics();
    const POINT topLeft = dc.ToSurface(run.topLeft.x, run.topLeft.y);
    const RECT cell{topLeft.x, topLeft.y, topLeft.x + RunWidth(run.advances),
                    topLeft.y + metrics.Height()};
    const RECT visible = Clipped(surface, cell, clip);
    if (dc.bkMode == OPAQUE) {
        FillArea(surface, cell, clip, PixelOf(dc.bkColor));
        // The fill is clipped inside FillArea, and records are erased only over the part that is
        // visible.
        surface.EraseTexts(visible);
    }
    const std::uint32_t color = PixelOf(dc.textColor);
    const int baseline = topLeft.y + metrics.ascent;
    POINT pen = topLeft;
    for (std::size_t i = 0; i < run.text.size();) {
        char32_t codePoint = 0;
        const int units = DecodeUtf16(run.text, i, codePoint);
        DrawGlyph(surface, font.GlyphOf(codePoint), pen, baseline, clip, color);
        // i is still the index of the character's first unit here, which is what underlinedUnit
        // names.
        if (static_cast<int>(i) == run.underlinedUnit) {
            const int y = baseline + metrics.underlinePosition;
            FillArea(surface, RECT{pen.x, y, pen.x + run.advances[i], y + metrics.lineThickness},
                     clip, color);
        }
        pen.x += run.advances[i];
        i += static_cast<std::size_t>(units);
    }
    const LOGFONTW& request = dc.font->request;
    // The font's underline and strikeout span the whole cell, not just the glyphs.
    if (request.lfUnderline != 0) {
        const int y = baseline + metrics.underlinePosition;
        FillArea(surface, RECT{cell.left, y, cell.right, y + metrics.lineThickness}, clip, color);
    }
    if (request.lfStrikeOut != 0) {
        // The strikeout position is measured upward from the baseline, hence the subtraction.
        const int y = baseline - metrics.strikeOutPosition;
        FillArea(surface, RECT{cell.left, y, cell.right, y + metrics.lineThickness}, clip, color);
    }
    return visible;
}

}  // namespace platform::gdi
