#include "RowDrawing.h"

#include "StatusIcon.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol {

void DrawRow(const CDrawInfo& info, const CString& text, const RowLook& look) {
    HDC hdc = info.hdc;
    RECT row = info.rect;
    const bool selected = info.selected != 0;

    HBRUSH background = CreateSolidBrush(selected ? GetSysColor(COLOR_HIGHLIGHT) : look.background);
    FillRect(hdc, &row, background);
    DeleteObject(background);

    if (look.icon && info.showStatusIcon != 0) {
        DrawStatusIcon(hdc, row.left + 2, row.top + (row.bottom - row.top - kStatusIconSize) / 2,
                       *look.icon);
    }

    HFONT font = CreateScreenFont(info.font, look.bold ? FontWeight::kBold : FontWeight::kNormal);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldColor =
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : look.textColor);
    RECT textRect{row.left + kTextIndent, row.top, row.right - 2, row.bottom};
    DrawTextW(hdc, text, text.GetLength(), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
}

}  // namespace protocol
