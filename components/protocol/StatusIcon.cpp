#include "StatusIcon.h"

#include "win32/gdi.h"

namespace protocol {

namespace {

constexpr COLORREF kOutline = RGB(40, 40, 40);
constexpr COLORREF kMark = RGB(255, 255, 255);
constexpr COLORREF kReconnectRing = RGB(240, 160, 0);

// A white bar across the disc marks the statuses that ask not to be bothered.
bool HasBar(ContactStatus status) {
    return status == ContactStatus::DoNotDisturb || status == ContactStatus::Occupied;
}

void FillBox(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    const RECT box{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &box, brush);
    DeleteObject(brush);
}

void DrawDisc(HDC hdc, int x, int y, COLORREF fill, COLORREF outline, int outlineWidth) {
    HPEN pen = CreatePen(PS_SOLID, outlineWidth, outline);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    Ellipse(hdc, x + 1, y + 1, x + 15, y + 15);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

}  // namespace

COLORREF StatusColor(ContactStatus status) {
    switch (status) {
        case ContactStatus::Online:
            return RGB(30, 170, 30);
        case ContactStatus::Away:
            return RGB(240, 200, 0);
        case ContactStatus::NotAvailable:
            return RGB(240, 130, 0);
        case ContactStatus::Occupied:
            return RGB(220, 40, 40);
        case ContactStatus::DoNotDisturb:
            return RGB(140, 0, 0);
        case ContactStatus::FreeForChat:
            return RGB(90, 220, 160);
        case ContactStatus::Invisible:
            return RGB(200, 200, 200);
        case ContactStatus::Offline:
            break;
    }
    return RGB(130, 130, 130);
}

void DrawStatusIcon(HDC hdc, int x, int y, ContactStatus status) {
    DrawDisc(hdc, x, y, StatusColor(status), kOutline, 1);
    if (HasBar(status)) {
        FillBox(hdc, x + 4, y + 7, x + 12, y + 9, kMark);
    }
    if (status == ContactStatus::FreeForChat) {
        FillBox(hdc, x + 6, y + 6, x + 10, y + 10, kMark);
    }
}

void DrawReconnectingIcon(HDC hdc, int x, int y) {
    DrawDisc(hdc, x, y, StatusColor(ContactStatus::Offline), kReconnectRing, 2);
    for (const int dot : {4, 7, 10}) {
        FillBox(hdc, x + dot, y + 7, x + dot + 2, y + 9, kMark);
    }
}

}  // namespace protocol
