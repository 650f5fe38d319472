/*
 * Draws a message's runs at `origin` plus each run's rectangle. Text runs are rebuilt from their
 * elements' characters and drawn with the advances the layout measured, so the characters land
 * where layout placed them. The device context's background mode, text colour and font are
 * restored afterwards. RepaintPicture clears a picture's area with the background before drawing
 * its current frame.
 */
#include "MessagePainter.h"

#include <string>

#include "CCharItem.h"
#include "CGIFItem.h"

namespace {

CGIFItem& PictureAt(CLVItem& message, int element, int item) {
    return static_cast<CGIFItem&>(*message.GetElement(element).items.GetAt(item));
}

}  // namespace

void PaintMessage(HWND window, HDC dc, CLVItem& message, const MessageLayout& layout, POINT origin,
                  ListFonts& fonts) {
    // Transparent text keeps whatever background the caller already painted.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previousColor = GetTextColor(dc);
    HGDIOBJ previousFont = GetCurrentObject(dc, OBJ_FONT);
    std::u16string text;
    for (const LayoutRun& run : layout.runs) {
        const POINT at{origin.x + run.rect.left, origin.y + run.rect.top};
        if (run.picture) {
            PictureAt(message, run.element, run.first).Draw(window, dc, at);
            continue;
        }
        const CLVItemElement& element = message.GetElement(run.element);
        text.clear();
        bool inked = false;
        // One character per item, so `text` has run.count characters, which matches the number of
        // advances.
        for (int index = run.first; index < run.first + run.count; ++index) {
            text += element.items.GetCharAt(index);
            inked = inked || !CCharItem::IsBlank(text.back());
        }
        if (!inked) {
            continue;  // blanks between pictures leave nothing to see or to read
        }
        SelectObject(dc, fonts.Font(element.font));
        SetTextColor(dc, element.color);
        // The per-character advances make the spacing match the layout's measured widths instead
        // of the font's own.
        ExtTextOutW(dc, at.x, at.y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    run.advances.data());
    }
    SelectObject(dc, previousFont);
    SetTextColor(dc, previousColor);
    SetBkMode(dc, previousMode);
}

void RepaintPicture(HWND window, HDC dc, CLVItem& message, const CLVAnimationPosition& position,
                    POINT origin, COLORREF background) {
    CGIFItem& picture = PictureAt(message, position.element, position.item);
    const POINT at{origin.x + position.at.x, origin.y + position.at.y};
    // The area is the picture's full image size, so the previous frame is fully covered.
    const RECT area{at.x, at.y, at.x + picture.GetImage().GetWidth(),
                    at.y + picture.GetImage().GetHeight()};
    // The brush is created and deleted on every call.
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    picture.Draw(window, dc, at);
}
