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

}  // namespace

void DrawRow(const CDrawInfo& info, const CString& text, const RowLook& look) {
    HDC hdc = info.hdc;
    RECT row = info.rect;
    const bool selected = info.selected != 0;

    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT) : look.background;
    FillRect(hdc, &row, RowBrush(background));

    if (look.icon && info.showStatusIcon != 0) {
        const int size = StatusIconSizeOnScreen();
        DrawRowStatusIcon(hdc, row.left + ScaleForScreen(kIconIndent),
                          row.top + (row.bottom - row.top - size) / 2, size, *look.icon,
                          background);
    }

    HGDIOBJ oldFont =
        SelectObject(hdc, RowFont(info.font, look.bold ? FontWeight::kBold : FontWeight::kNormal));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : look.textColor);
    RECT textRect{row.left + ScaleForScreen(kTextIndent), row.top,
                  row.right - ScaleForScreen(kTextEndMargin), row.bottom};
    DrawTextW(hdc, text, text.GetLength(), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

}  // namespace protocol
