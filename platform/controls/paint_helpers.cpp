/*
 * Paints filled rectangles, frames, check marks and arrows onto a caller's device context. Each
 * helper creates its brush or pen for the one call and deletes it before returning, and restores
 * anything it selected, so the caller's DC selections are unchanged. DrawFrame and DrawArrow are
 * built entirely from FillSolid rectangles.
 */
#include "paint_helpers.h"

#include <algorithm>

#include "win32/gdi.h"

namespace platform::controls {

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The four bands overlap at the corners and each lies inside the rectangle; e.g. rect {0,0,10,10}
// with width 2 gives a top band {0,0,10,2} and a left band {0,0,2,10}.
void DrawFrame(HDC dc, const RECT& rect, COLORREF color, int width) {
    FillSolid(dc, {rect.left, rect.top, rect.right, rect.top + width}, color);
    FillSolid(dc, {rect.left, rect.bottom - width, rect.right, rect.bottom}, color);
    FillSolid(dc, {rect.left, rect.top, rect.left + width, rect.bottom}, color);
    FillSolid(dc, {rect.right - width, rect.top, rect.right, rect.bottom}, color);
}

void DrawCheckMark(HDC dc, const RECT& box, COLORREF color) {
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    // The shape is measured in eighths of the smaller side, at least one pixel. A 16-pixel box
    // gives unit 2 and a 3-pixel pen, and the line runs from (cx-6,cy) down to (cx-2,cy+4) and up
    // to (cx+6,cy-6).
    const int unit = std::max(1, size / 8);
    const int x = (box.left + box.right) / 2 - 3 * unit;
    const int y = (box.top + box.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, std::max(2, unit * 3 / 2), color);
    HGDIOBJ old = SelectObject(dc, pen);
    const POINT points[] = {{x, y}, {x + 2 * unit, y + 2 * unit}, {x + 6 * unit, y - 3 * unit}};
    Polyline(dc, points, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawArrow(HDC dc, const RECT& box, ArrowDirection direction, COLORREF color) {
    const int size = std::min(box.right - box.left, box.bottom - box.top);
    const int half = std::max(2, size / 4);
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    // Builds the triangle from one-pixel strips whose half-length shrinks from `half` down to 1,
    // so the base comes first and the tip last. A 16-pixel box gives strips 9, 7, 5 and 3 pixels
    // long, starting half/2 before the centre.
    for (int i = 0; i < half; ++i) {
        const int reach = half - i;
        const RECT line =
            direction == ArrowDirection::Right
                ? RECT{midX - half / 2 + i, midY - reach, midX - half / 2 + i + 1, midY + reach + 1}
                : RECT{midX - reach, midY - half / 2 + i, midX + reach + 1,
                       midY - half / 2 + i + 1};
        FillSolid(dc, line, color);
    }
}

}  // namespace platform::controls
