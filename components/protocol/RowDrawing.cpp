#include "RowDrawing.h"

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

    HBRUSH background = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : look.background);
    FillRect(hdc, &row, background);
    DeleteObject(background);

    if (look.icon && info.showStatusIcon != 0) {
        const int size = StatusIconSizeOnScreen();
        DrawStatusIcon(hdc, row.left + ScaleForScreen(kIconIndent),
                       row.top + (row.bottom - row.top - size) / 2, size, *look.icon);
    }

    HFONT font = CreateScreenFont(info.font, look.bold ? FontWeight::kBold : FontWeight::kNormal);
    HGDIOBJ oldFont = SelectObject(hdc, font);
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
    DeleteObject(font);
}

}  // namespace protocol
