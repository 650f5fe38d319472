// Text extents and single-line text output.
#include "gdi/font_resolve.h"
#include "gdi/raster.h"
#include "gdi/text_renderer.h"

namespace gdi = platform::gdi;

namespace {

// Keeps the DC and font the advances were measured with, next to a view into the caller's buffer.
struct MeasuredText {
    std::shared_ptr<gdi::DeviceContext> dc;
    std::shared_ptr<gdi::FontInstance> font;
    std::u16string_view text;
    std::vector<int> advances;
};

// Fails for an unknown DC, a negative count, null text with a nonzero count, or a DC without a
// usable font. A null text with count 0 gives an empty view.
std::optional<MeasuredText> Measure(HDC hdc, LPCWSTR text, int count) {
    auto dc = gdi::FindDc(hdc);
    if (!dc || count < 0 || (text == nullptr && count > 0)) {
        return std::nullopt;
    }
    auto font = gdi::SelectedFontInstance(*dc);
    if (!font) {
        return std::nullopt;
    }
    const std::u16string_view view(text, static_cast<std::size_t>(count));
    std::vector<int> advances = font->Advances(view);
    return MeasuredText{std::move(dc), std::move(font), view, std::move(advances)};
}

}  // namespace

// The height is the font's line height, whatever the text.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    auto measured = Measure(hdc, text, count);
    if (!measured || size == nullptr) {
        return FALSE;
    }
    *size = SIZE{gdi::RunWidth(measured->advances), measured->font->Metrics().Height()};
    return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit,
                           int* partialExtents, SIZE* size) {
    auto measured = Measure(hdc, text, count);
    if (!measured || size == nullptr) {
        return FALSE;
    }
    int extent = 0;
    int fitting = 0;
    for (int i = 0; i < count; ++i) {
        extent += measured->advances[static_cast<std::size_t>(i)];
        if (partialExtents != nullptr) {
            partialExtents[i] = extent;
        }
        // fit counts only the leading characters that fit: with advances 5, 5, 5 and maxExtent 12,
        // partialExtents becomes 5, 10, 15 and fit becomes 2.
        if (extent <= maxExtent && fitting == i) {
            fitting = i + 1;
        }
    }
    if (fit != nullptr) {
        *fit = fitting;
    }
    *size = SIZE{extent, measured->font->Metrics().Height()};
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                 const int* dx) {
    auto measured = Measure(hdc, text, static_cast<int>(count));
    if (!measured) {
        return FALSE;
    }
    gdi::DeviceContext& dc = *measured->dc;
    RECT clip = dc.DrawableArea();
    // The opaque fill happens even when count is 0, and text records under the filled part are
    // dropped with it.
    if (rect != nullptr && (options & ETO_OPAQUE) != 0) {
        const RECT filled = gdi::FillArea(*dc.surface, dc.ToSurface(gdi::Normalized(*rect)), clip,
                                          gdi::PixelOf(dc.bkColor));
        dc.surface->EraseTexts(filled);
    }
    // The clip is narrowed only after the fill, so ETO_CLIPPED does not limit the fill.
    if (rect != nullptr && (options & ETO_CLIPPED) != 0) {
        clip = gdi::Intersection(clip, dc.ToSurface(gdi::Normalized(*rect)));
    }
    if (count == 0) {
        return TRUE;
    }
    if (dx != nullptr) {
        // Caller widths replace the measured ones unit by unit.
        measured->advances.assign(dx, dx + count);
    }
    const gdi::FontMetrics& metrics = measured->font->Metrics();
    const int width = gdi::RunWidth(measured->advances);
    // Masking with TA_CENTER keeps the horizontal alignment bits and masking with TA_BASELINE the
    // vertical ones; left and top leave the point as given.
    const UINT horizontal = dc.textAlign & TA_CENTER;
    const UINT vertical = dc.textAlign & TA_BASELINE;
    POINT topLeft{x, y};
    if (horizontal == TA_CENTER) {
        topLeft.x -= width / 2;
    } else if (horizontal == TA_RIGHT) {
        topLeft.x -= width;
    }
    if (vertical == TA_BASELINE) {
        topLeft.y -= metrics.ascent;
    } else if (vertical == TA_BOTTOM) {
        topLeft.y -= metrics.Height();
    }
    const gdi::TextRun run{topLeft, measured->text, measured->advances};
    const RECT drawn = gdi::DrawTextRun(dc, *measured->font, run, clip);
    // Only the visible part of the line is recorded, with the DC's text colour.
    if (!gdi::IsEmptyArea(drawn)) {
        dc.surface->AddText(gdi::TextRecord{drawn, std::u16string(measured->text), dc.textColor});
    }
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    // Checked here because the cast to UINT below would turn a negative count into a huge one.
    if (count < 0) {
        return FALSE;
    }
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
