// The BUTTON class: push buttons, check boxes and radio buttons (plain and automatic).
#include <algorithm>

#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "dialog/standard_controls.h"
#include "platform/dialog_template.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

using controls::DrawCheckMark;
using controls::DrawFrame;
using controls::FillSolid;

// Per-window button data reached through ControlState; every caller checks it for null first.
struct ButtonState {
    HFONT font = nullptr;
    // Holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE, and is ORed as is into the
    // BM_GETSTATE result.
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    // Set from a left press until its release while the button holds capture; mouse moves and
    // releases are ignored unless it is set.
    bool tracking = false;
};

ButtonState* State(HWND hwnd) {
    return controls::ControlState<ButtonState>(hwnd);
}

// The type is the style's BS_TYPEMASK bits, read afresh on every call.
DWORD Kind(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
bool IsCheckBox(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

// Only a real change repaints, with the background erased; a missing state makes this a no-op.
void SetCheck(HWND hwnd, UINT check) {
    ButtonState* state = State(hwnd);
    if (state != nullptr && state->check != check) {
        state->check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// Unchecks the other automatic radio buttons of the group `hwnd` belongs to.
void UncheckGroupSiblings(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    HWND sibling = hwnd;
    // Walks the dialog group forward until it wraps back to hwnd or runs out, so each other member
    // is visited once; plain radio buttons are left as they are.
    while ((sibling = GetNextDlgGroupItem(parent, sibling, FALSE)) != nullptr && sibling != hwnd) {
        if (Kind(sibling) == BS_AUTORADIOBUTTON) {
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void Click(HWND hwnd) {
    ButtonState* state = State(hwnd);
    const DWORD kind = Kind(hwnd);
    // Automatic kinds change their own check before BN_CLICKED, so a parent reading the state in
    // its handler sees the new value; other kinds only notify.
    if (state != nullptr && kind == BS_AUTOCHECKBOX) {
        SetCheck(hwnd, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    } else if (state != nullptr && kind == BS_AUTO3STATE) {
        // Cycles unchecked (0), checked (1), indeterminate (2), then back to 0.
        SetCheck(hwnd, (state->check + 1) % 3);
    } else if (kind == BS_AUTORADIOBUTTON) {
        // This button is checked first and its siblings cleared afterwards, so the group ends with
        // just this one checked.
        SetCheck(hwnd, BST_CHECKED);
        UncheckGroupSiblings(hwnd);
    }
    controls::NotifyParent(hwnd, BN_CLICKED);
}

void PaintIndicator(HDC dc, DWORD kind, UINT check, const RECT& box, COLORREF color) {
    // One 96-dpi pixel scaled to the screen and never below 1, e.g. 2 at 192 dpi.
    const int line = std::max(1, controls::ScaleToScreen(1));
    if (IsRadio(kind)) {
        HPEN pen = CreatePen(PS_SOLID, line, color);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        // The white stock brush fills the ring. The original pen and brush go back into the DC
        // before the pen is deleted, because GDI cannot free an object that is still selected.
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (check == BST_CHECKED) {
            // The inset is a quarter of the width on each side, so the dot spans half the circle:
            // a 13-pixel box gives inset 3 and a 7-pixel dot.
            const int inset = (box.right - box.left) / 4;
            HBRUSH dot = CreateSolidBrush(color);
            SelectObject(dc, dot);
            Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
            // The dot brush is swapped out before DeleteObject so that it can be freed.
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(dot);
        }
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return;
    }
    FillSolid(dc, box, RGB(255, 255, 255));
    DrawFrame(dc, box, color, line);
    if (check == BST_CHECKED) {
        DrawCheckMark(dc, box, color);
    } else if (check == BST_INDETERMINATE) {
        RECT inner = box;
        // The indeterminate mark is a grey square inset three line widths from the box edge.
        InflateRect(&inner, -3 * line, -3 * line);
        FillSolid(dc, inner, GetSysColor(COLOR_GRAYTEXT));
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    ButtonState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = Kind(hwnd);
    const bool pushed = state != nullptr && state->pushed;
    const COLORREF text = controls::ControlTextColor(hwnd);
    const int line = std::max(1, controls::ScaleToScreen(1));
    HGDIOBJ oldFont = controls::SelectControlFont(dc, state != nullptr ? state->font : nullptr);
    SetBkMode(dc, TRANSPARENT);
    const std::u16string caption = controls::WindowText(hwnd);
    // Check boxes and radio buttons get a 13-pixel indicator at the left, centred vertically, with
    // the label 4 pixels to its right. Push buttons use the whole client area.
    if (IsRadio(kind) || IsCheckBox(kind)) {
        FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
        const int size = controls::ScaleToScreen(13);
        const int top = (client.top + client.bottom - size) / 2;
        PaintIndicator(dc, kind, state != nullptr ? state->check : BST_UNCHECKED,
                       {client.left, top, client.left + size, top + size}, text);
        RECT label{client.left + size + controls::ScaleToScreen(4), client.top, client.right,
                   client.bottom};
        SetTextColor(dc, text);
        // A long label wraps onto more lines, the block centred beside the box.
        RECT measured = label;
        // The DT_CALCRECT pass only measures the wrapped label. Its height centres the block, e.g.
        // a 40-pixel client and 16-pixel text give top 12. The top never rises above the client,
        // so an overly tall label is cut off at the bottom.
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
                  DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        const LONG height = measured.bottom - measured.top;
        label.top = std::max(label.top, (client.top + client.bottom - height) / 2);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
                  DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    } else {
        // Pressed push buttons use the highlight colours. A default push button gets a frame twice
        // as thick.
        FillSolid(dc, client, pushed ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME),
                  kind == BS_DEFPUSHBUTTON ? 2 * line : line);
        SetTextColor(dc, pushed
                             ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                             : GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Focus is a highlight frame drawn over everything else, which is why focus changes repaint
    // the whole window.
    if (GetFocus() == hwnd) {
        DrawFrame(dc, client, GetSysColor(COLOR_HIGHLIGHT), line);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &paint);
}

// Tells the dialog manager which kind of button this is, so it can treat radio groups and default
// push buttons specially.
LRESULT DialogCode(HWND hwnd) {
    const DWORD kind = Kind(hwnd);
    if (IsRadio(kind)) {
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    }
    if (kind == BS_DEFPUSHBUTTON) {
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    }
    if (kind == BS_PUSHBUTTON) {
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    }
    return DLGC_BUTTON;
}

void SetPushed(HWND hwnd, bool pushed) {
    ButtonState* state = State(hwnd);
    if (state != nullptr && state->pushed != pushed) {
        state->pushed = pushed;
        // Repaints without erasing, since Paint fills the whole client area anyway.
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // HandleControlBasics sees each message first and paints with Paint; a value from it ends
    // processing, otherwise the switch below runs.
    if (auto handled =
            controls::HandleControlBasics<ButtonState>(hwnd, message, wParam, lParam, Paint)) {
        return *handled;
    }
    ButtonState* state = State(hwnd);
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DialogCode(hwnd);
        case BM_GETCHECK:
            return state != nullptr ? state->check : BST_UNCHECKED;
        case BM_SETCHECK:
            // Ignored for push buttons. The value is stored as given, so 2 makes even a two-state
            // box indeterminate.
            if (IsRadio(Kind(hwnd)) || IsCheckBox(Kind(hwnd))) {
                SetCheck(hwnd, static_cast<UINT>(wParam));
            }
            return 0;
        case BM_GETSTATE:
            // Combines the check value with BST_PUSHED and BST_FOCUS; without state the answer is
            // 0.
            return state == nullptr ? 0
                                    : state->check | (state->pushed ? BST_PUSHED : 0) |
                                          (GetFocus() == hwnd ? BST_FOCUS : 0);
        case BM_SETSTATE:
            SetPushed(hwnd, wParam != 0);
            return 0;
        case BM_CLICK:
            if (IsWindowEnabled(hwnd)) {
                Click(hwnd);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // Capture keeps moves and the release coming here from outside the button, so dragging
            // off un-presses it and releasing outside gives no click.
            SetCapture(hwnd);
            if (state != nullptr) {
                state->tracking = true;
            }
            SetPushed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (state == nullptr || !state->tracking) {
                return 0;
            }
            RECT client;
            GetClientRect(hwnd, &client);
            // Coordinates are client-relative and can be negative while captured. PtInRect counts
            // the right and bottom edges as outside.
            const bool inside = PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (message == WM_MOUSEMOVE) {
                SetPushed(hwnd, inside);
                return 0;
            }
            // Tracking and capture end before Click, so the parent's BN_CLICKED handler runs with
            // the button already released.
            state->tracking = false;
            ReleaseCapture();
            SetPushed(hwnd, false);
            if (inside) {
                Click(hwnd);
            }
            return 0;
        }
        case WM_KEYDOWN:
            // Enter and Space click at once on key down, without showing the pushed look.
            if (wParam == VK_RETURN || wParam == VK_SPACE) {
                Click(hwnd);
            }
            return 0;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterButtonClass() {
    // CS_DBLCLKS delivers a quick second tap as WM_LBUTTONDBLCLK, which is handled like a press.
    return controls::RegisterShellClass(
        {kButtonClass, ButtonProc, CS_DBLCLKS, controls::kControlExtraBytes});
}

}  // namespace platform::dialog
