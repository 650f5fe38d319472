// Painting: the whole client area is composed in one off-screen bitmap and copied to the
// window in one block transfer, so a repaint never flickers.
#include "CContactListCtrl.h"
#include "RowPainter.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

void CContactListCtrl::SetFont(const FontDescription& font) {
    font_ = font;
    rowHeight_ = MeasureRowHeight(font);
    DropAllImages();
    UpdateScrollRange();
}

void CContactListCtrl::Paint() {
    OutputDebugStringW(u"ContactList redraw\n");
    PAINTSTRUCT paint{};
    HDC target = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;

    HDC memory = CreateCompatibleDC(target);
    HBITMAP canvas = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ previousBitmap = SelectObject(memory, canvas);
    SetBkMode(memory, TRANSPARENT);
    HBRUSH background = CreateSolidBrush(backgroundColor_);
    FillRect(memory, &client, background);
    DeleteObject(background);
    HFONT font = CreateScreenFont(font_);
    HGDIOBJ previousFont = SelectObject(memory, font);

    RowPainter painter({memory, width, height, rowHeight_, selectedRow_, &font_}, ScrollPosition(),
                       [this](const CItemInterface* item) { return IsPinned(item); });
    painter.Paint(Layout());

    SelectObject(memory, previousFont);
    DeleteObject(font);
    BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previousBitmap);
    DeleteObject(canvas);
    DeleteDC(memory);

    rowsLaidOut_ = painter.RowsLaidOut();
    repaintPending_ = 0;
    EndPaint(window_, &paint);
}

}  // namespace nuv
