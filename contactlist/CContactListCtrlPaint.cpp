// Painting: the whole client area is composed in one off-screen bitmap and copied to the
// window in one block transfer, so a repaint never flickers.
#include "CContactListCtrl.h"
#include "RowPainter.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

namespace {

constexpr COLORREF kEmptyListHintColor = RGB(0x60, 0x60, 0x60);

}  // namespace

void CContactListCtrl::SetFont(const FontDescription& font) {
    font_ = font;
    rowHeight_ = MeasureRowHeight(font);
    DropAllImages();
    UpdateScrollRange();
}

void CContactListCtrl::SetEmptyListHint(const CString& hint) {
    emptyListHint_ = hint;
    Invalidate();
}

HBITMAP CContactListCtrl::CanvasFor(HDC target, int width, int height) {
    if (canvas_ == nullptr || canvasSize_.cx != width || canvasSize_.cy != height) {
        DropCanvas();
        canvas_ = CreateCompatibleBitmap(target, width, height);
        canvasSize_ = {width, height};
    }
    return canvas_;
}

void CContactListCtrl::DropCanvas() {
    if (canvas_ != nullptr) {
        DeleteObject(canvas_);
        canvas_ = nullptr;
    }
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
    HGDIOBJ previousBitmap = SelectObject(memory, CanvasFor(target, width, height));
    SetBkMode(memory, TRANSPARENT);
    HBRUSH background = CreateSolidBrush(backgroundColor_);
    FillRect(memory, &client, background);
    DeleteObject(background);
    HFONT font = CreateScreenFont(font_);
    HGDIOBJ previousFont = SelectObject(memory, font);

    RowPainter painter({memory, width, height, rowHeight_, selectedRow_, &font_}, ScrollPosition(),
                       [this](const CItemInterface* item) { return IsPinned(item); });
    const std::vector<RowSegment> layout = Layout();
    painter.Paint(layout);
    if (layout.empty() && !emptyListHint_.IsEmpty()) {
        RECT line{client.left, client.top, client.right, client.top + rowHeight_};
        SetTextColor(memory, kEmptyListHintColor);
        DrawTextW(memory, emptyListHint_, -1, &line,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }

    SelectObject(memory, previousFont);
    DeleteObject(font);
    BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);

    rowsLaidOut_ = painter.RowsLaidOut();
    repaintPending_ = 0;
    EndPaint(window_, &paint);
}

}  // namespace nuv
