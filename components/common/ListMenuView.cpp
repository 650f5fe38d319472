/*
 * Draws the list shown by a ListMenuNavigation as rows of equal height and maps window messages
 * onto it: keys and taps move or activate the selection, and Activate and GoBack report to the
 * Events callbacks. The window finds its view through its user data, which is set on WM_CREATE and
 * cleared on WM_NCDESTROY. Each change of the selection or of the shown list goes through Refresh,
 * which resets the scroller's content, scrolls the selection into view and invalidates the window
 * for Paint.
 */
#include "ListMenuView.h"

#include <algorithm>

#include "FontDescription.h"
#include "WidgetClass.h"
#include "WidgetMetrics.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

constexpr LPCWSTR kClassName = u"ListMenu";
constexpr int kFontPoints = 9;
constexpr int kRowPadding = 5;   // above and below the text, at 96 dpi
constexpr int kTextMargin = 6;   // left of the text and right of the chevron
constexpr int kChevronSize = 4;  // half its height

void DrawChevron(HDC dc, const RECT& row, COLORREF color) {
    // Two strokes meet at a point one text margin in from the row's right edge, at the row's
    // vertical middle; at 96 dpi they are 4 pixels wide and 8 tall.
    const int half = ScaleForScreen(kChevronSize);
    const int right = row.right - ScaleForScreen(kTextMargin);
    const int middle = (row.top + row.bottom) / 2;
    // The last point lies one pixel lower because Polyline does not draw the final pixel of a
    // line.
    const POINT points[] = {
        {right - half, middle - half}, {right, middle}, {right - half, middle + half + 1}};
    HPEN pen = CreatePen(PS_SOLID, std::max(1, ScaleForScreen(1)), color);
    HGDIOBJ previous = SelectObject(dc, pen);
    Polyline(dc, points, 3);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace

ListMenuView::ListMenuView(const CListMenuItems& top, Events events)
    : navigation_(top), events_(std::move(events)) {}

ListMenuView::~ListMenuView() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

bool ListMenuView::Create(HWND parent) {
    if (!RegisterWidgetClass(kClassName, WindowProc)) {
        return false;
    }
    // The font and row height are made once, and a second Create reuses them; the row height is
    // the line height plus padding above and below, e.g. 14 + 2 * 5 = 24 at 96 dpi.
    if (font_ == nullptr) {
        font_ = CreateScreenFont({PointsToFontHeight(kFontPoints), u"Tahoma"});
        rowHeight_ = FontLineHeight(font_) + 2 * ScaleForScreen(kRowPadding);
    }
    RECT client{};
    GetClientRect(parent, &client);
    return CreateWidgetWindow(kClassName, WS_VISIBLE | WS_TABSTOP, client, parent, 0, this) !=
           nullptr;
}

// Messages sent before WM_CREATE, such as WM_NCCREATE, find no view yet and go to DefWindowProcW;
// WM_CREATE stores the view that Create passed as lpCreateParams.
LRESULT CALLBACK ListMenuView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* view =
            static_cast<ListMenuView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(view));
        view->window_ = window;
        view->scroller_.Attach(window);
        view->Refresh();
        return 0;
    }
    auto* view = reinterpret_cast<ListMenuView*>(GetWindowLongW(window, GWL_USERDATA));
    if (view == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Clearing both links keeps the destructor from destroying a window that is already gone and
    // keeps later messages from reaching the view.
    if (message == WM_NCDESTROY) {
        SetWindowLongW(window, GWL_USERDATA, 0);
        view->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return view->OnMessage(message, wParam, lParam);
}

LRESULT ListMenuView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_GETDLGCODE:
            // The pad, Enter and Back all belong to the list, not to the dialog manager.
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnPress(GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnRelease(GET_Y_LPARAM(lParam));
            return 0;
        case WM_VSCROLL:
            scroller_.OnVScroll(wParam);
            return 0;
        case WM_SIZE:
            Refresh();
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void ListMenuView::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ previousFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const int count = static_cast<int>(navigation_.Shown().size());
    const int scroll = scroller_.Position();
    // Painting starts at the first row that is at least partly visible: a scroll of 50 with rows
    // of 24 gives row 2, drawn from y = -2.
    for (int row = scroll / rowHeight_; row < count; ++row) {
        const RECT rect{0, row * rowHeight_ - scroll, client.right,
                        (row + 1) * rowHeight_ - scroll};
        if (rect.top >= client.bottom) {
            break;
        }
        PaintRow(dc, row, rect);
    }
    SelectObject(dc, previousFont);
    EndPaint(window_, &paint);
}

void ListMenuView::PaintRow(HDC dc, int row, const RECT& rect) {
    const CListMenuItem& entry = *navigation_.Shown()[static_cast<std::size_t>(row)];
    const bool selected = row == navigation_.Selected();
    if (selected) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    } else {
        // Rows that are not selected get a one-pixel separator along their bottom edge; the
        // selected row is filled instead.
        const RECT separator{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        FillRect(dc, &separator, GetSysColorBrush(COLOR_BTNFACE));
    }
    const COLORREF color = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    SetTextColor(dc, color);
    const int margin = ScaleForScreen(kTextMargin);
    RECT text{rect.left + margin, rect.top, rect.right - margin, rect.bottom};
    if (entry.HasSubList()) {
        // The text stops short of the chevron and a margin, and DT_END_ELLIPSIS shortens text that
        // does not fit.
        text.right -= ScaleForScreen(kChevronSize) + margin;
        DrawChevron(dc, rect, color);
    }
    DrawTextW(dc, entry.text, entry.text.GetLength(), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Right acts like Enter, and Left, Escape and Back all go back, so on the top list each of them
// closes the menu.
void ListMenuView::OnKey(UINT key) {
    switch (key) {
        case VK_UP:
            navigation_.Step(-1);
            Refresh();
            break;
        case VK_DOWN:
            navigation_.Step(1);
            Refresh();
            break;
        case VK_RETURN:
        case VK_RIGHT:
            Activate();
            break;
        case VK_LEFT:
        case VK_ESCAPE:
        case VK_BACK:
            GoBack();
            break;
        default:
            break;
    }
}

void ListMenuView::OnPress(int y) {
    pressedRow_ = RowAt(y);
    if (pressedRow_ >= 0) {
        navigation_.Select(pressedRow_);
        Refresh();
        SetCapture(window_);
    }
}

void ListMenuView::OnRelease(int y) {
    // The pressed row is reset before the tests, so a release that did not start on a row picks
    // nothing.
    const int pressed = pressedRow_;
    pressedRow_ = -1;
    // Capture is taken only when the press landed on a row.
    if (GetCapture() == window_) {
        ReleaseCapture();
    }
    // Sliding off the row before lifting the stylus leaves it selected, not picked.
    if (pressed >= 0 && RowAt(y) == pressed) {
        Activate();
    }
}

// Navigation returns null both when a sub-list opened and when nothing is selected; in both cases
// the list is shown from its top and listShown is reported.
void ListMenuView::Activate() {
    CListMenuItem* picked = navigation_.Activate();
    if (picked == nullptr) {
        // A sub-list opened (or the list is empty): show it from its top.
        scroller_.ScrollTo(0);
        Refresh();
        events_.listShown(navigation_.OpenedFrom());
        return;
    }
    events_.picked(*picked);
}

// On the top list Back fails, and closed is reported instead of listShown.
void ListMenuView::GoBack() {
    if (!navigation_.Back()) {
        events_.closed();
        return;
    }
    Refresh();
    events_.listShown(navigation_.OpenedFrom());
}

int ListMenuView::RowAt(int y) const {
    if (y < 0) {
        return -1;
    }
    // The row is (y + scroll) / rowHeight; e.g. y 30 with a scroll of 50 and rows of 24 gives row
    // 3, and a row past the end gives -1.
    const int row = (y + scroller_.Position()) / rowHeight_;
    return row < static_cast<int>(navigation_.Shown().size()) ? row : -1;
}

// Does nothing before WM_CREATE has set window_; it also runs on WM_SIZE so the scroll range
// follows the new height. Paint fills the whole client itself, so the background is not erased
// here.
void ListMenuView::Refresh() {
    if (window_ == nullptr) {
        return;
    }
    scroller_.SetContent(static_cast<int>(navigation_.Shown().size()) * rowHeight_, rowHeight_);
    const int selected = navigation_.Selected();
    if (selected >= 0) {
        scroller_.KeepVisible(selected * rowHeight_, (selected + 1) * rowHeight_);
    }
    InvalidateRect(window_, nullptr, FALSE);
}
