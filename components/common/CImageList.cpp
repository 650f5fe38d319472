/*
 * Shows the picker grid in a window whose procedure finds the object through the window's user
 * data. That data is set on WM_CREATE from the creation parameter and cleared on WM_NCDESTROY. All
 * pictures sit in square cells of one size, cellSize_, which grows with each larger picture and
 * shrinks only on Clear. The columns are as many cells as fit the client width, and the grid is
 * centred. Keys, taps and size changes update current_ and call Refresh, which sets the scroll
 * range, scrolls the current cell into view, copies its code into the window text and requests a
 * repaint.
 */
#include "CImageList.h"

#include <algorithm>

#include "GridNavigation.h"
#include "WidgetClass.h"
#include "WidgetMetrics.h"
#include "win32/dialog.h"
#include "win32/gdi.h"

namespace {

constexpr LPCWSTR kClassName = u"CImageList";
constexpr int kCellPadding = 3;    // around a picture, at 96 dpi
constexpr int kSmallestCell = 20;  // at 96 dpi: a fingertip's target even for tiny pictures
constexpr int kFrameWidth = 2;     // of the current picture's frame

}  // namespace

CImageList::~CImageList() {
    // DestroyWindow leads to WM_NCDESTROY, which clears window_ and detaches the scroller while
    // the object still exists.
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
}

int CImageList::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
    if (!RegisterWidgetClass(kClassName, WindowProc)) {
        return 0;
    }
    // `this` travels as the creation parameter; WindowProc stores it on WM_CREATE.
    return CreateWidgetWindow(kClassName, style, rect, parent, id, this) != nullptr ? 1 : 0;
}

LRESULT CALLBACK CImageList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* grid =
            static_cast<CImageList*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(grid));
        grid->window_ = window;
        grid->scroller_.Attach(window);
        // AddImage skips Refresh while there is no window, so pictures added before Create are
        // laid out here.
        grid->Refresh();
        return 0;
    }
    auto* grid = reinterpret_cast<CImageList*>(GetWindowLongW(window, GWL_USERDATA));
    // Messages that arrive before WM_CREATE, or after WM_NCDESTROY has cleared the pointer, go to
    // the default procedure.
    if (grid == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongW(window, GWL_USERDATA, 0);
        grid->window_ = nullptr;
        grid->scroller_.Attach(nullptr);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return grid->OnMessage(message, wParam, lParam);
}

LRESULT CImageList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_GETDLGCODE:
            // Inside a dialog, this keeps the arrow keys and Enter for the grid instead of moving
            // the focus or pressing a default button.
            return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            OnKey(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnPress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnRelease(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_VSCROLL:
            scroller_.OnVScroll(wParam);
            return 0;
        case WM_SIZE:
        // A size change alters the column count; enabling changes whether Paint draws the current
        // frame, and focus changes trigger a repaint.
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Refresh();
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

int CImageList::AddImage(const CString& file, const CString& code) {
    Picture picture{file, code, CGIFImage()};
    if (picture.image.Load(file) == 0) {
        return 0;
    }
    // Padding goes on both sides. At 96 dpi a 16×16 picture needs 16 + 6 = 22, more than the
    // smallest cell of 20, so cells become 22 pixels unless an earlier picture made them larger.
    const int padding = 2 * ScaleForScreen(kCellPadding);
    cellSize_ = std::max({cellSize_, ScaleForScreen(kSmallestCell),
                          picture.image.GetWidth() + padding, picture.image.GetHeight() + padding});
    images_.push_back(std::move(picture));
    Refresh();
    return 1;
}

void CImageList::Clear() {
    images_.clear();
    current_ = 0;
    // Resetting the cell size lets a later set of smaller pictures get smaller cells.
    cellSize_ = 0;
    scroller_.ScrollTo(0);
    Refresh();
}

CString CImageList::GetCurrentItemFileName() const {
    return images_.empty() ? CString() : images_[static_cast<std::size_t>(current_)].file;
}

CString CImageList::GetCurrentItemAlias() const {
    return images_.empty() ? CString() : images_[static_cast<std::size_t>(current_)].alias;
}

void CImageList::Enable(BOOL enable) {
    EnableWindow(window_, enable);
}

void CImageList::Show(BOOL show) {
    ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
}

void CImageList::SetFocus() {
    // Without a window there is nothing to focus; SetFocus(null) would take the focus away.
    if (window_ != nullptr) {
        ::SetFocus(window_);
    }
}

void CImageList::OnKey(UINT key) {
    if (key == VK_RETURN) {
        Pick();
        return;
    }
    // Any other key goes to GridStep with the picture count and column count; SetCurrent repaints
    // only when the index actually changes.
    SetCurrent(GridStep(current_, GetImagesCount(), Columns(), key));
}

void CImageList::OnPress(int x, int y) {
    if (GetFocus() != window_) {
        ::SetFocus(window_);
    }
    // The pressed cell is remembered so that the release can tell whether the stylus stayed on it.
    pressedCell_ = CellAt(x, y);
    if (pressedCell_ >= 0) {
        SetCurrent(pressedCell_);
    }
}

void CImageList::OnRelease(int x, int y) {
    const int pressed = pressedCell_;
    pressedCell_ = -1;
    // Sliding off the picture before lifting the stylus selects it without picking.
    if (pressed >= 0 && CellAt(x, y) == pressed) {
        Pick();
    }
}

void CImageList::Pick() {
    // With no pictures the parent is never told, so it never receives an index into an empty grid.
    if (images_.empty()) {
        return;
    }
    SendMessageW(GetParent(window_), kPickMessage, static_cast<WPARAM>(current_),
                 reinterpret_cast<LPARAM>(window_));
}

void CImageList::SetCurrent(int index) {
    if (index == current_) {
        return;
    }
    current_ = index;
    Refresh();
}

int CImageList::Columns() const {
    RECT client{};
    GetClientRect(window_, &client);
    // The division rounds down: a 100-pixel-wide client with 22-pixel cells gets 4 columns with 12
    // pixels left over. Without pictures (cell size 0) the answer is 1, which keeps the divisions
    // in CellRect and Refresh from dividing by zero.
    return cellSize_ > 0 ? std::max(1, static_cast<int>(client.right) / cellSize_) : 1;
}

int CImageList::GridLeft() const {
    RECT client{};
    GetClientRect(window_, &client);
    // The left-over width is split evenly: in the example above the grid starts 6 pixels in.
    return std::max(0, (static_cast<int>(client.right) - Columns() * cellSize_) / 2);
}

RECT CImageList::CellRect(int index) const {
    const int columns = Columns();
    const int left = GridLeft() + (index % columns) * cellSize_;
    // Subtracting the scroll position gives cells above the view negative tops.
    const int top = (index / columns) * cellSize_ - scroller_.Position();
    return {left, top, left + cellSize_, top + cellSize_};
}

int CImageList::CellAt(int x, int y) const {
    // Points left of the grid, above the client area, or in an empty grid hit no cell.
    if (cellSize_ <= 0 || x < GridLeft() || y < 0) {
        return -1;
    }
    const int column = (x - GridLeft()) / cellSize_;
    const int row = (y + scroller_.Position()) / cellSize_;
    const int index = row * Columns() + column;
    // Points right of the last column, or past the last picture of a partly filled row, give -1.
    // With 4 columns and 9 pictures, row 2, column 1 would be index 9 and is rejected.
    return column < Columns() && index < GetImagesCount() ? index : -1;
}

void CImageList::Refresh() {
    if (window_ == nullptr) {
        return;
    }
    const int columns = Columns();
    // The row count rounds up: 9 pictures in 4 columns need 3 rows. The scroll step is one cell.
    const int rows = (GetImagesCount() + columns - 1) / columns;
    scroller_.SetContent(rows * cellSize_, cellSize_);
    if (!images_.empty()) {
        const int top = (current_ / columns) * cellSize_;
        scroller_.KeepVisible(top, top + cellSize_);
    }
    MirrorWindowText(window_, GetCurrentItemAlias());
    InvalidateRect(window_, nullptr, FALSE);
}

void CImageList::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    for (int index = 0; index < GetImagesCount(); ++index) {
        const RECT cell = CellRect(index);
        // Cells come in row order, so cells above the view are skipped and painting stops at the
        // first cell below the client area.
        if (cell.bottom <= 0) {
            continue;
        }
        if (cell.top >= client.bottom) {
            break;
        }
        const CGIFImage& image = images_[static_cast<std::size_t>(index)].image;
        image.Draw(dc, (cell.left + cell.right - image.GetWidth()) / 2,
                   (cell.top + cell.bottom - image.GetHeight()) / 2, 0);
    }
    // The current picture's frame is drawn only while the grid is enabled, as four strips along
    // the inside of its cell.
    if (!images_.empty() && IsWindowEnabled(window_)) {
        const RECT cell = CellRect(current_);
        const int width = ScaleForScreen(kFrameWidth);
        HBRUSH frame = GetSysColorBrush(COLOR_HIGHLIGHT);
        const RECT edges[] = {{cell.left, cell.top, cell.right, cell.top + width},
                              {cell.left, cell.bottom - width, cell.right, cell.bottom},
                              {cell.left, cell.top, cell.left + width, cell.bottom},
                              {cell.right - width, cell.top, cell.right, cell.bottom}};
        for (const RECT& edge : edges) {
            FillRect(dc, &edge, frame);
        }
    }
    EndPaint(window_, &paint);
}
