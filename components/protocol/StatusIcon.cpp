/*
 * Draws status icons with GDI on a grid of kStatusIconSize units, scaled to the pixel size asked
 * for. The icons are a coloured disc with a dark outline and white marks for some statuses, a
 * reconnecting variant with a wider ring and three dots, and a square badge for waiting requests.
 * IconGrid converts grid units to pixels from the icon's corner. Each call makes and deletes its
 * own pens and brushes and restores what was selected before, so nothing is left in the caller's
 * DC.
 */
#include "StatusIcon.h"

#include "WidgetMetrics.h"
#include "win32/gdi.h"

namespace protocol {

namespace {

constexpr COLORREF kOutline = RGB(40, 40, 40);
constexpr COLORREF kMark = RGB(255, 255, 255);
constexpr COLORREF kReconnectRing = RGB(240, 160, 0);
constexpr COLORREF kWaitingMark = RGB(220, 30, 30);

// A white bar across the disc marks the statuses that ask not to be bothered.
bool HasBar(ContactStatus status) {
    return status == ContactStatus::DoNotDisturb || status == ContactStatus::Occupied;
}

// The icon is designed on a 16 x 16 grid; drawn larger, every measure grows with it, so that
// the shapes are drawn sharp at their size rather than enlarged.
class IconGrid {
  public:
    IconGrid(HDC hdc, int x, int y, int size) : hdc_(hdc), x_(x), y_(y), size_(size) {}

    // Fills the cells from (left, top) up to (right, bottom).
    void FillBox(int left, int top, int right, int bottom, COLORREF color) const {
        // Each edge is scaled on its own and rounded down, so boxes of equal units can differ by a
        // pixel. On the 16 grid drawn at 24 pixels, units 7 and 9 become 10 and 13, a 3-pixel bar
        // for 2 units.
        const RECT box{x_ + Units(left), y_ + Units(top), x_ + Units(right), y_ + Units(bottom)};
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc_, &box, brush);
        DeleteObject(brush);
    }

    void DrawDisc(COLORREF fill, COLORREF outline, int outlineWidth) const {
        HPEN pen = CreatePen(PS_SOLID, Units(outlineWidth), outline);
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ oldPen = SelectObject(hdc_, pen);
        HGDIOBJ oldBrush = SelectObject(hdc_, brush);
        // The disc spans grid units 1 to 15, which leaves a one-unit margin on each side for the
        // outline pen.
        Ellipse(hdc_, x_ + Units(1), y_ + Units(1), x_ + Units(15), y_ + Units(15));
        SelectObject(hdc_, oldBrush);
        SelectObject(hdc_, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }

  private:
    // Multiplying before dividing keeps the fraction until the end: at 20 pixels on a 16 grid,
    // Units(15) = 300 / 16 = 18.
    int Units(int units) const { return units * size_ / kStatusIconSize; }

    HDC hdc_;
    int x_;
    int y_;
    int size_;
};

}  // namespace

// Offline, and any value outside the enum, falls through to grey.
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

int StatusIconSizeOnScreen() {
    return ScaleForScreen(kStatusIconSize);
}

void DrawStatusIcon(HDC hdc, int x, int y, int size, ContactStatus status) {
    const IconGrid icon(hdc, x, y, size);
    icon.DrawDisc(StatusColor(status), kOutline, 1);
    if (HasBar(status)) {
        // The bar spans columns 4 to 12 and rows 7 to 9; Occupied and DoNotDisturb share it and
        // differ only in disc colour.
        icon.FillBox(4, 7, 12, 9, kMark);
    }
    if (status == ContactStatus::FreeForChat) {
        icon.FillBox(6, 6, 10, 10, kMark);
    }
}

void DrawReconnectingIcon(HDC hdc, int x, int y, int size) {
    const IconGrid icon(hdc, x, y, size);
    // An offline-grey disc with a wider coloured outline marks a reconnect in progress, so the
    // icon reads as offline but still trying.
    icon.DrawDisc(StatusColor(ContactStatus::Offline), kReconnectRing, 2);
    for (const int dot : {4, 7, 10}) {
        icon.FillBox(dot, 7, dot + 2, 9, kMark);
    }
}

void DrawRequestsWaitingMark(HDC hdc, int x, int y, int size) {
    const IconGrid icon(hdc, x, y, size);
    // The badge fills the top-right 6 × 6 units: a white square with a red one inset by one unit,
    // drawn over whatever is already there.
    icon.FillBox(10, 0, 16, 6, kMark);
    icon.FillBox(11, 1, 15, 5, kWaitingMark);
}

}  // namespace protocol
