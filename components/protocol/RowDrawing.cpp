/*
 * Paints a row in three steps: it fills the whole rectangle, draws the status icon in a square at
 * the left, and draws one line of text indented past it. Fonts, brushes and icon pictures come
 * from the kept objects of RowFont, RowBrush and DrawRowStatusIcon, so nothing here is deleted.
 * DrawRowIconSquare repaints only the icon square over the same background, so a status change
 * need not redraw the row.
 */
#include "RowDrawing.h"

#include "RowPaintObjects.h"
#include "StatusIcon.h"
#include "WidgetMetrics.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol {

namespace {

constexpr int kIconIndent = 2;
constexpr int kTextEndMargin = 2;

COLORREF Background(const CDrawInfo& info, const RowLook& look) {
    // A selected row takes the system highlight colour, and the icon's square is filled with that
    // same colour.
    return info.selected != 0 ? GetSysColor(COLOR_HIGHLIGHT) : look.background;
}

bool ShowsIcon(const CDrawInfo& info, const RowLook& look) {
    return look.icon && info.showStatusIcon != 0;
}

// The icon covers its whole square, in the row's background where it draws nothing.
void DrawIcon(const CDrawInfo& info, const RowLook& look, COLORREF background) {
    const RECT square = StatusIconSquare(info.rect);
    DrawRowStatusIcon(info.hdc, square.left, square.top, square.right - square.left, *look.icon,
                      background);
}

}  // namespace

RECT StatusIconSquare(const RECT& row) {
    const int size = StatusIconSizeOnScreen();
    const int left = row.left + ScaleForScreen(kIconIndent);
    // Centres the icon vertically: with a 20-pixel row and a 16-pixel icon, top is row.top + 2.
    // Integer division rounds an odd leftover down, so a 21-pixel row also gives + 2.
    const int top = row.top + (row.bottom - row.top - size) / 2;
    return {left, top, left + size, top + size};
}

void DrawRowIconSquare(const CDrawInfo& info, const RowLook& look) {
    const COLORREF background = Background(info, look);
    if (ShowsIcon(info, look)) {
        DrawIcon(info, look, background);
    } else {
        const RECT square = StatusIconSquare(info.rect);
        // Without an icon the square is still filled, matching what DrawRow leaves there.
        FillRect(info.hdc, &square, RowBrush(background));
    }
}

void DrawRow(const CDrawInfo& info, const CString& text, const RowLook& look) {
    HDC hdc = info.hdc;
    RECT row = info.rect;
    const bool selected = info.selected != 0;

    const COLORREF background = Background(info, look);
    FillRect(hdc, &row, RowBrush(background));
    if (ShowsIcon(info, look)) {
        DrawIcon(info, look, background);
    }

    // The previous font, background mode and text colour are saved here and restored at the end,
    // so the caller's DC comes back unchanged; the cache still owns the row font.
    HGDIOBJ oldFont =
        SelectObject(hdc, RowFont(info.font, look.bold ? FontWeight::kBold : FontWeight::kNormal));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : look.textColor);
    // The indent and end margin are given at 96 dpi and scaled with the screen, the same way as
    // the icon square.
    RECT textRect{row.left + ScaleForScreen(kTextIndent), row.top,
                  row.right - ScaleForScreen(kTextEndMargin), row.bottom};
    // DT_NOPREFIX keeps an ampersand in a name from turning into an underline, and text that is
    // too long ends in an ellipsis on its single line.
    DrawTextW(hdc, text, text.GetLength(), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

}  // namespace protocol
