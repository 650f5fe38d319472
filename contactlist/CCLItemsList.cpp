/*
 * Runs the strip's window. Create registers the window class once and passes `this` as the
 * creation parameter. WindowProc stores that pointer on WM_CREATE and forwards every later message
 * to OnMessage. contacts_ is the stepping order and current_ is the contact shown; Step cycles
 * through them with wrap-around and posts the choice to the parent. Paint draws, in this order,
 * the current row (only while it is listed), the note, the arrows when there is more than one
 * contact, and a frame while the strip has the keyboard focus.
 */
#include "CCLItemsList.h"

#include <algorithm>

#include "CCLItem.h"
#include "CDrawInfo.h"
#include "FontDescription.h"
#include "ResourceIds.h"
#include "WidgetClass.h"
#include "WidgetMetrics.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

namespace {

// Sizes at 96 dpi; the high-density screen doubles them, so the row, its text and the arrows
// keep their size on the glass.
constexpr int kRowFontHeight = 16;
// The colour passed to TransparentImage as the arrows bitmap's see-through colour.
constexpr COLORREF kArrowsTransparent = 0xFFFFFF;
constexpr COLORREF kFocusFrameColor = 0x00FF00;
constexpr int kFocusFrameWidth = 2;
// The note box is the text width plus this gap twice.
constexpr int kNoteGap = 3;  // on each side of the note

// The width of the arrows at the strip's right end on this screen.
int ArrowsWidth() {
    // The header comment's high-density doubling turns the 20 of kItemsListArrowsWidth into 40.
    return ScaleForScreen(kItemsListArrowsWidth);
}

}  // namespace

int CCLItemsList::Create(DWORD style, const RECT& rect, HWND parent) {
    // Shared by every strip, so the class is registered once per process. A failed registration
    // leaves the flag set, and the next Create tries again.
    static bool classPending = true;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (classPending) {
        WNDCLASSW windowClass{};
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = instance;
        // With a null background brush nothing is filled before Paint draws.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        windowClass.lpszClassName = kItemsListClassName;
        if (RegisterClassW(&windowClass) == 0) {
            return 0;
        }
        classPending = false;
    }
    const HWND window = CreateWindowExW(
        0, kItemsListClassName, kItemsListClassName, style | WS_CHILD, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, instance, this);
    // window_ has already been set by the WM_CREATE handler during CreateWindowExW.
    return window != nullptr ? 1 : 0;
}

void CCLItemsList::AddItem(CCLItem* contact, bool makeCurrent) {
    // A contact is listed at most once, which the single find in Step and RemoveItem relies on.
    // makeCurrent still applies when the contact was already listed.
    if (!IsListed(contact)) {
        contacts_.push_back(contact);
    }
    if (makeCurrent) {
        current_ = contact;
    }
}

void CCLItemsList::RemoveItem(CCLItem* contact) {
    const auto found = std::find(contacts_.begin(), contacts_.end(), contact);
    if (found == contacts_.end()) {
        return;
    }
    // current_ may still point at the removed contact; Paint then clears the strip because
    // IsListed fails. Nothing is repainted until the next WM_PAINT, because UpdateWindow is not
    // called.
    contacts_.erase(found);
    // The arrows show only while there is another contact to step to; the row itself
    // waits for SetCurrent.
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void CCLItemsList::SetCurrent(CCLItem* contact) {
    current_ = contact;
    Repaint();
}

bool CCLItemsList::IsListed(const CCLItem* contact) const {
    return std::find(contacts_.begin(), contacts_.end(), contact) != contacts_.end();
}

void CCLItemsList::Repaint() {
    if (window_ != nullptr) {
        InvalidateRect(window_, nullptr, TRUE);
        UpdateWindow(window_);
    }
}

LRESULT CALLBACK CCLItemsList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Until WM_CREATE stores the pointer, the user data is zero, and earlier messages go to
    // DefWindowProcW below.
    if (message == WM_CREATE) {
        auto* strip =
            static_cast<CCLItemsList*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(strip));
        strip->window_ = window;
        return 0;
    }
    auto* strip = reinterpret_cast<CCLItemsList*>(GetWindowLongW(window, GWL_USERDATA));
    if (strip == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return strip->OnMessage(message, wParam, lParam);
}

LRESULT CCLItemsList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_LEFT:
                    Step(false);
                    break;
                case VK_RIGHT:
                    Step(true);
                    break;
                case VK_UP:
                    // Up and Down move focus to the previous or next control, which the dialog no
                    // longer does itself because of DLGC_WANTALLKEYS.
                    MoveFocus(true);
                    break;
                case VK_DOWN:
                    MoveFocus(false);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_LBUTTONDOWN:
            // A tap also gives the strip the keys, so that Left and Right step from there:
            // the input box below keeps Up for its own lines.
            SetFocus(window_);
            OnTap(GET_X_LPARAM(lParam));
            return 0;
        case WM_CHAR:
            PassTypedCharacterToParent(window_, wParam, lParam);
            return 0;
        case WM_GETDLGCODE:
            // Asks the dialog manager to hand every key to the strip, so the arrows reach Step
            // instead of moving focus.
            return DLGC_WANTALLKEYS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Both focus changes repaint, because the frame drawn in Paint depends on GetFocus.
            Repaint();
            return 0;
        case WM_TIMER:
            return 0;
        case WM_DESTROY: {
            HWND window = window_;
            // window_ is cleared first, so later Repaint or RemoveItem calls skip the destroyed
            // window.
            window_ = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void CCLItemsList::SetNote(const CString& note, COLORREF color) {
    // Setting the same note and colour again causes no repaint.
    if (note == note_ && color == noteColor_) {
        return;
    }
    note_ = note;
    noteColor_ = color;
    Repaint();
}

void CCLItemsList::PaintNote(HDC hdc, const RECT& client, int arrowsWidth) const {
    HFONT font = CreateScreenFont({ScaleForScreen(kRowFontHeight), u"Tahoma"}, FontWeight::kBold);
    HGDIOBJ previousFont = SelectObject(hdc, font);
    // On white over the row's right end, so that a long name does not run into it.
    SIZE size{};
    GetTextExtentPoint32W(hdc, note_, note_.GetLength(), &size);
    const int gap = ScaleForScreen(kNoteGap);
    // The box ends where the arrows begin. For example, with client.right 240, arrows 40, text 50
    // and gap 6, it spans x 138 to 200.
    RECT box{client.right - arrowsWidth - size.cx - 2 * gap, client.top, client.right - arrowsWidth,
             client.bottom};
    FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int previousMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF previousText = SetTextColor(hdc, noteColor_);
    DrawTextW(hdc, note_, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, previousText);
    SetBkMode(hdc, previousMode);
    SelectObject(hdc, previousFont);
    DeleteObject(font);
}

void CCLItemsList::Paint() {
    PAINTSTRUCT paint{};
    HDC hdc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);

    // A contact that left the list may already be freed by its protocol: only listed
    // contacts are drawn, and without one the strip is cleared so no stale row stays.
    if (current_ == nullptr || !IsListed(current_)) {
        FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else {
        CDrawInfo info;
        info.hdc = hdc;
        info.rect = client;
        info.selected = 0;
        info.showStatusIcon = 1;
        info.font = {ScaleForScreen(kRowFontHeight), u"Tahoma"};
        current_->Draw(&info);
    }
    // With one contact or none there are no arrows, so the note sits flush against the right edge.
    const int arrowsWidth = contacts_.size() > 1 ? ArrowsWidth() : 0;
    if (!note_.IsEmpty()) {
        PaintNote(hdc, client, arrowsWidth);
    }
    if (contacts_.size() > 1) {
        HBITMAP arrows = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kArrowsBitmap));
        // The square source bitmap is stretched into the scaled arrow width and the full strip
        // height.
        TransparentImage(hdc, client.right - ArrowsWidth(), client.top, ArrowsWidth(),
                         client.bottom - client.top, arrows, 0, 0, kItemsListArrowsWidth,
                         kItemsListArrowsWidth, kArrowsTransparent);
        DeleteObject(arrows);
    }
    if (GetFocus() == window_) {
        HPEN pen = CreatePen(PS_SOLID, ScaleForScreen(kFocusFrameWidth), kFocusFrameColor);
        HGDIOBJ previousPen = SelectObject(hdc, pen);
        // With the null brush, Rectangle draws only the frame and leaves the row visible inside
        // it.
        HGDIOBJ previousBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
        Rectangle(hdc, client.left, client.top, client.right, client.bottom);
        SelectObject(hdc, previousBrush);
        SelectObject(hdc, previousPen);
        DeleteObject(pen);
    }
    EndPaint(window_, &paint);
}

void CCLItemsList::OnTap(int x) {
    // Without arrows there is nothing to tap.
    if (contacts_.size() <= 1) {
        return;
    }
    RECT client{};
    GetClientRect(window_, &client);
    // The left half of the arrows steps back, the right half forward.
    const int arrows = ArrowsWidth();
    // With client.right 240 and arrows 40, a tap at x 201 to 219 steps back and one past 220 steps
    // forward. Taps at exactly 200 or 220, or on the row itself, do nothing.
    if (x > client.right - arrows && x < client.right - arrows / 2) {
        Step(false);
    } else if (x > client.right - arrows / 2) {
        Step(true);
    }
}

void CCLItemsList::Step(bool forward) {
    const auto found = std::find(contacts_.begin(), contacts_.end(), current_);
    // A current contact that is null or no longer listed cannot be stepped from.
    if (found == contacts_.end()) {
        return;
    }
    if (forward) {
        // Stepping wraps: forward from the last contact goes to the first, and back from the first
        // goes to the last.
        current_ = std::next(found) == contacts_.end() ? contacts_.front() : *std::next(found);
    } else {
        current_ = found == contacts_.begin() ? contacts_.back() : *std::prev(found);
    }
    // The message is posted, so the parent handles it after this call returns; lParam carries the
    // new current contact.
    PostMessageW(GetParent(window_), WM_COMMAND, MAKEWPARAM(kItemsListId, kItemsListSelChange),
                 reinterpret_cast<LPARAM>(current_));
    Repaint();
}

void CCLItemsList::MoveFocus(bool previous) {
    HWND dialog = GetParent(window_);
    // GetNextDlgTabItem picks the previous tab stop when `previous` is true and the next one
    // otherwise.
    SetFocus(GetNextDlgTabItem(dialog, window_, previous ? TRUE : FALSE));
}

}  // namespace nuv
