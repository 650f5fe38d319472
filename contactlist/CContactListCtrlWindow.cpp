// The control's window: creation, the window procedure, scrolling, selection and input.
#include <algorithm>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CContactListCtrl.h"
#include "CommandIds.h"
#include "RowMenuPopup.h"
#include "RowPainter.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {
namespace {

// Every SCROLLINFO needs cbSize; the mask picks which fields GetScrollInfo fills or SetScrollInfo
// reads.
SCROLLINFO ScrollInfo(UINT mask) {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = mask;
    return info;
}

}  // namespace

// Returns 1 on success and 0 when registering the class or creating the window fails. The class is
// registered once per process, and the flag clears only after success, so a failed registration is
// tried again on the next call. `this` travels as the creation parameter, and WindowProc sets
// window_ on WM_CREATE, so window_ is set before the menu bar rebuild and SetTimer below.
int CContactListCtrl::Create(DWORD style, const RECT& rect, HWND parent) {
    static bool classPending = true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (classPending) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        // The control paints every pixel itself.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        windowClass.lpszClassName = kContactListClassName;
        if (RegisterClassW(&windowClass) == 0) {
            return 0;
        }
        classPending = false;
    }
    // WS_CHILD is always added to the caller's style.
    if (CreateWindowExW(0, kContactListClassName, kContactListClassName, style | WS_CHILD,
                        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                        nullptr, instance, this) == nullptr) {
        return 0;
    }
    RebuildMenuBar(nullptr);
    // Each tick of this timer flips the blink phase in OnTimer. The destructor kills it by
    // timerId_.
    timerId_ = SetTimer(window_, kBlinkTimerId, kBlinkPeriodMs, nullptr);
    return 1;
}

LRESULT CALLBACK CContactListCtrl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // WM_CREATE carries the control pointer, which is stored in the window's user data along with
    // window_. Messages that come earlier find no pointer and go to DefWindowProcW.
    if (message == WM_CREATE) {
        auto* control = static_cast<CContactListCtrl*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(control));
        control->window_ = window;
        return 0;
    }
    auto* control = reinterpret_cast<CContactListCtrl*>(GetWindowLongW(window, GWL_USERDATA));
    // The user data is also cleared on WM_DESTROY, so later messages take this path too.
    if (control == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return control->OnMessage(message, wParam, lParam);
}

LRESULT CContactListCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnTap({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONDBLCLK:
            ActivateSelection();
            return 0;
        case WM_TIMER:
            OnTimer();
            return 0;
        case WM_VSCROLL:
            OnVScroll(wParam);
            return 0;
        case WM_SIZE:
            // Row images have the old width.
            DropAllImages();
            UpdateScrollRange();
            return 0;
        case WM_ACTIVATE:
        case WM_COMMAND:
            return 0;
        // Clears the user data and window_ before the default handling, so later messages reach no
        // control and the destructor skips KillTimer and DestroyWindow. The handle is copied first
        // because window_ is cleared.
        case WM_DESTROY: {
            canvas_.Drop();
            if (menuBar_ != nullptr) {
                DestroyWindow(menuBar_);
                menuBar_ = nullptr;
            }
            HWND window = window_;
            SetWindowLongW(window, GWL_USERDATA, 0);
            window_ = nullptr;
            timerId_ = 0;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void CContactListCtrl::RebuildMenuBar(CItemInterface* row) {
    if (window_ != nullptr && rebuildMenuBar_) {
        rebuildMenuBar_(*this, GetParent(window_), row);
    }
}

int CContactListCtrl::ClientHeight() const {
    RECT client{};
    GetClientRect(window_, &client);
    return client.bottom - client.top;
}

// The scroll position is in pixels and is held by the window's scroll bar, not by a member.
int CContactListCtrl::ScrollPosition() const {
    SCROLLINFO info = ScrollInfo(SIF_POS);
    GetScrollInfo(window_, SB_VERT, &info);
    return info.nPos;
}

void CContactListCtrl::SetScrollPosition(int position) {
    SCROLLINFO info = ScrollInfo(SIF_POS);
    info.nPos = position;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void CContactListCtrl::InvalidateWithoutErase() {
    InvalidateArea(nullptr);
}

// A null area marks the whole client rectangle stale and invalidates the whole window; FALSE asks
// for no erase, since the control paints every pixel itself.
void CContactListCtrl::InvalidateArea(const RECT* area) {
    RECT whole{};
    GetClientRect(window_, &whole);
    MarkStale(area != nullptr ? *area : whole);
    InvalidateRect(window_, area, FALSE);
}

void CContactListCtrl::MarkStale(const RECT& area) {
    // The stale area grows as a bounding rectangle until Paint clears it, so two distant rows mark
    // everything between them stale.
    UnionRect(&canvasStale_, &canvasStale_, &area);
}

// Paints at once through UpdateWindow instead of waiting for the message queue.
void CContactListCtrl::RedrawNow() {
    InvalidateWithoutErase();
    UpdateWindow(window_);
}

// Unlike InvalidateWithoutErase, this also sets repaintPending_, so OnTimer's next on-phase forces
// the paint.
void CContactListCtrl::Invalidate() {
    if (window_ == nullptr) {
        return;
    }
    InvalidateWithoutErase();
    repaintPending_ = 1;
}

void CContactListCtrl::UpdateScrollRange() {
    if (window_ == nullptr) {
        return;
    }
    SCROLLINFO info = ScrollInfo(SIF_RANGE);
    info.nMin = 0;
    // The range ends at the total row height minus the client height, and never below 0. For
    // example, 30 rows of 20 px in a 200 px window give nMax 400.
    info.nMax = std::max(rowHeight_ * GetRowCount() - ClientHeight(), 0);
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
    // The range may have shrunk past the selection, so the view is moved to keep the selected row
    // in sight.
    EnsureSelectionVisible();
}

void CContactListCtrl::EnsureSelectionVisible() {
    if (window_ == nullptr) {
        return;
    }
    const int height = ClientHeight();
    const int position = ScrollPosition();
    const int top = rowHeight_ * selectedRow_;
    // With row height 20, client height 200 and selected row 12, top is 240. A position below 60
    // leaves the row's bottom under the view, so the view scrolls to 60 and shows the row last. A
    // row above the view is scrolled to the top instead.
    if (top + rowHeight_ > position + height) {
        SetScrollPosition(top + rowHeight_ - height);
    } else if (top >= position) {
        return;  // fully visible
    } else {
        SetScrollPosition(top);
    }
    // Any scroll moves every row, so the whole window is invalidated.
    Invalidate();
}

void CContactListCtrl::OnVScroll(WPARAM wParam) {
    SCROLLINFO info = ScrollInfo(SIF_ALL);
    GetScrollInfo(window_, SB_VERT, &info);
    const int height = ClientHeight();
    int position = info.nPos;
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            position -= rowHeight_;
            break;
        case SB_LINEDOWN:
            position += rowHeight_;
            break;
        case SB_PAGEUP:
            position -= height;
            break;
        case SB_PAGEDOWN:
            position += height;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The thumb position comes in the high word of wParam.
            position = HIWORD(wParam);
            break;
        default:
            break;
    }
    // SetScrollInfo keeps the position within the range set by UpdateScrollRange, so line and page
    // steps past either end stop there.
    SetScrollPosition(position);
    InvalidateWithoutErase();
}

RECT CContactListCtrl::RowsArea(int first, int last) const {
    RECT client{};
    GetClientRect(window_, &client);
    const int scroll = ScrollPosition();
    // Rows count from the list's top: rows 3 to 5 with row height 20 and scroll 30 give top 30 and
    // bottom 90.
    return {client.left, std::min(first, last) * rowHeight_ - scroll, client.right,
            (std::max(first, last) + 1) * rowHeight_ - scroll};
}

void CContactListCtrl::InvalidateSelectionMove(int from) {
    // Covers both rows and every row between them; nothing happens when the selection did not
    // move.
    if (from != selectedRow_) {
        const RECT rows = RowsArea(from, selectedRow_);
        InvalidateArea(&rows);
    }
}

void CContactListCtrl::SelectRow(int row) {
    // Both rows change their look in the kept picture; the caller invalidates the window.
    if (window_ != nullptr) {
        // Marks the old and new rows, and those between, stale in the kept picture while
        // selectedRow_ still holds the old row.
        MarkStale(RowsArea(selectedRow_, row));
    }
    selectedRow_ = row;
    RebuildMenuBar(GetSelectedItem());
}

CCLGroupEntry* CContactListCtrl::SelectedGroupEntry() {
    // Only a group row yields an entry; contact and header rows give null.
    auto* group = dynamic_cast<CCLGroup*>(GetSelectedItem());
    return group != nullptr ? FindGroupEntry(group) : nullptr;
}

void CContactListCtrl::ActivateSelection() {
    CItemInterface* item = GetSelectedItem();
    // The parent opens a contact row through WM_COMMAND, a group row toggles its expansion, and
    // any other row does nothing.
    if (dynamic_cast<CCLItem*>(item) != nullptr) {
        SendMessageW(GetParent(window_), WM_COMMAND, kOpenSelectedContactCommand, 0);
        return;
    }
    if (CCLGroupEntry* entry = SelectedGroupEntry()) {
        // The flag toggles between 0 and 1. The row count changes, so the range is recomputed
        // before the immediate redraw.
        entry->expanded = entry->expanded == 1 ? 0 : 1;
        UpdateScrollRange();
        RedrawNow();
    }
}

void CContactListCtrl::OnKeyDown(UINT key) {
    switch (key) {
        case VK_RETURN:
            ActivateSelection();
            break;
        case VK_UP: {
            OutputDebugStringW(u"ContactList ScrollUp\n");
            const int from = selectedRow_;
            if (selectedRow_ > 0) {
                SelectRow(selectedRow_ - 1);
            }
            EnsureSelectionVisible();  // invalidates everything when it scrolls
            // The two rows are invalidated as well, which adds nothing after a full invalidation.
            InvalidateSelectionMove(from);
            break;
        }
        case VK_DOWN: {
            OutputDebugStringW(u"ContactList ScrollUp\n");
            const int from = selectedRow_;
            // rowsLaidOut_ comes from the last paint, so the selection can go down only to the
            // last row that paint laid out.
            if (selectedRow_ < rowsLaidOut_ - 1) {
                SelectRow(selectedRow_ + 1);
            }
            EnsureSelectionVisible();
            InvalidateSelectionMove(from);
            break;
        }
        case VK_LEFT:
        case VK_RIGHT: {
            CCLGroupEntry* entry = SelectedGroupEntry();
            // Right expands and left collapses the selected group; nothing changes when the group
            // is already so or no group is selected.
            const int wanted = key == VK_RIGHT ? 1 : 0;
            if (entry != nullptr && entry->expanded != wanted) {
                entry->expanded = wanted;
                UpdateScrollRange();
                InvalidateWithoutErase();
            }
            break;
        }
        default:
            break;
    }
}

void CContactListCtrl::OnTap(POINT point) {
    // With scroll 30, row height 20 and a tap at y 25, the row is 55 / 20 = 2.
    const int row = (ScrollPosition() + point.y) / rowHeight_;
    if (row != selectedRow_) {
        const int from = selectedRow_;
        SelectRow(row);
        EnsureSelectionVisible();
        InvalidateSelectionMove(from);
        // Paints at once, so the new selection shows before any tap-and-hold popup.
        UpdateWindow(window_);
    }
    // The popup shows the commands of the row just selected: SelectRow rebuilt the bar.
    if (IsTapAndHold(window_, point)) {
        ShowRowMenu(GetParent(window_), window_, point);
    }
}

void CContactListCtrl::OnTimer() {
    // Each tick flips the blink phase, which is part of the kept picture's state, so the next
    // paint redraws everything. The window is redrawn on every tick only while a contact is
    // pinned, and a pending repaint is forced every second tick, on the on-phase.
    int& phase = BlinkPhase();
    phase = phase == 1 ? 0 : 1;
    if (!pinned_.empty()) {
        RedrawNow();
    }
    if (phase == 1 && repaintPending_ != 0) {
        UpdateWindow(window_);
    }
}

}  // namespace nuv
