// The COMBOBOX class as a drop-down list: a box showing the selected item and a button
// that opens the list. Left and right on the navigation pad step through the items; Enter
// or a tap opens the list.
#include <algorithm>

#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "dialog/combo_list.h"
#include "dialog/combo_model.h"
#include "dialog/standard_controls.h"
#include "platform/dialog_template.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

// Created on WM_CREATE and attached to the window, and freed through DestroyControlState on
// WM_NCDESTROY. The model holds the items and the selection, and sorts when CBS_SORT is set.
struct ComboState {
    explicit ComboState(bool sorted) : model(sorted) {}
    ComboModel model;
    HFONT font = nullptr;
    // Pixel height for the dropped list, taken from the template height above one line. It only
    // ever grows.
    int listHeight = 0;
    // True while TrackComboList runs for this box. A second drop-down request is refused, and
    // CB_GETDROPPEDSTATE reports the flag.
    bool dropped = false;
};

ComboState* State(HWND hwnd) {
    return controls::ControlState<ComboState>(hwnd);
}

int ClosedHeight(HFONT font) {
    // One line of the font plus 6 scaled pixels, e.g. 22 for a 16-pixel font at 96 dpi.
    return controls::FontHeight(font) + controls::ScaleToScreen(6);
}

// The box keeps the height of one line; the rest of the template's height is its list's.
void FitToFont(HWND hwnd, ComboState& state) {
    RECT rect;
    GetWindowRect(hwnd, &rect);
    const int height = rect.bottom - rect.top;
    const int closed = ClosedHeight(state.font);
    // Example: a 100-pixel template with closed height 22 gives listHeight 78 and shrinks the box
    // to 22. A later font needing 26 gives 22 - 26 = -4, so listHeight stays 78 while the box
    // grows to 26.
    if (height != closed) {
        state.listHeight = std::max(state.listHeight, height - closed);
        SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, closed,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    ComboState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    const int line = std::max(1, controls::ScaleToScreen(1));
    const bool enabled = IsWindowEnabled(hwnd);
    const bool focused = GetFocus() == hwnd;
    controls::FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
    // The drop button is a square as wide as the box is tall, at the right edge; the text area
    // fills the frame to its left.
    const int buttonWidth = client.bottom - client.top;
    RECT button{client.right - buttonWidth, client.top, client.right, client.bottom};
    RECT text{client.left + line, client.top + line, button.left, client.bottom - line};
    // Focus fills the text area with the highlight colour instead of drawing a frame.
    if (focused) {
        controls::FillSolid(dc, text, GetSysColor(COLOR_HIGHLIGHT));
    }
    controls::FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
    controls::DrawArrow(dc, button, controls::ArrowDirection::Down,
                        GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    controls::DrawFrame(dc, client, GetSysColor(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT),
                        line);
    const std::u16string* selected =
        state != nullptr ? state->model.Text(state->model.Selection()) : nullptr;
    if (selected != nullptr) {
        HGDIOBJ old = controls::SelectControlFont(dc, state->font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, !enabled  ? GetSysColor(COLOR_GRAYTEXT)
                         : focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : GetSysColor(COLOR_WINDOWTEXT));
        text.left += controls::ScaleToScreen(2);
        DrawTextW(dc, selected->c_str(), static_cast<int>(selected->size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &paint);
}

// A selection the user made: repaint and tell the parent.
void UserSelect(HWND hwnd, ComboState& state, int index) {
    // Invalid indices and reselecting the current item are ignored, so stepping past either end
    // with the arrow keys sends no CBN_SELCHANGE.
    if (!state.model.Valid(index) || index == state.model.Selection()) {
        return;
    }
    state.model.Select(index);
    InvalidateRect(hwnd, nullptr, FALSE);
    controls::NotifyParent(hwnd, CBN_SELCHANGE);
}

void DropDown(HWND hwnd, ComboState& state) {
    // An empty list never opens, and a box already dropped does not open a second list.
    if (state.dropped || state.model.Count() == 0) {
        return;
    }
    state.dropped = true;
    controls::NotifyParent(hwnd, CBN_DROPDOWN);
    ComboListRequest request;
    request.combo = hwnd;
    request.model = &state.model;
    request.font = state.font;
    GetWindowRect(hwnd, &request.comboOnScreen);
    request.listHeight = state.listHeight;
    // TrackComboList runs a nested message loop until the list closes, so any message can arrive
    // meanwhile, including one destroying this box.
    const std::optional<int> chosen = TrackComboList(request);
    // If the window was destroyed or its state replaced during the loop, `state` may no longer
    // exist, so nothing else is touched.
    if (!IsWindow(hwnd) || State(hwnd) != &state) {
        return;
    }
    state.dropped = false;
    controls::NotifyParent(hwnd, CBN_CLOSEUP);
    // The parent hears CBN_CLOSEUP, then CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_SELCHANGE only
    // when the chosen item differs from the selection.
    controls::NotifyParent(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (chosen) {
        UserSelect(hwnd, state, *chosen);
    }
}

// Writes the item and a terminating zero into the caller's buffer, which must hold the
// CB_GETLBTEXTLEN result plus one. Returns the length without the terminator.
LRESULT TextOf(const ComboModel& model, int index, LPWSTR buffer) {
    const std::u16string* text = model.Text(index);
    if (text == nullptr || buffer == nullptr) {
        return CB_ERR;
    }
    text->copy(buffer, text->size());
    buffer[text->size()] = 0;
    return static_cast<LRESULT>(text->size());
}

LRESULT HandleListMessage(HWND hwnd, ComboState& state, UINT message, WPARAM wParam,
                          LPARAM lParam) {
    ComboModel& model = state.model;
    const auto text = reinterpret_cast<LPCWSTR>(lParam);
    // Goes through INT_PTR so that a -1 in wParam stays -1 as an int.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // Attaches an invalidate to a result, for messages that can change what the box shows.
    auto repaint = [hwnd](LRESULT result) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return result;
    };
    switch (message) {
        case CB_ADDSTRING:
            return text == nullptr ? CB_ERR : model.Add(text);
        case CB_INSERTSTRING:
            return text == nullptr ? CB_ERR : repaint(model.Insert(index, text));
        case CB_DELETESTRING:
            return repaint(model.Delete(index));
        case CB_RESETCONTENT:
            model.Reset();
            return repaint(CB_OKAY);
        case CB_GETCOUNT:
            return model.Count();
        case CB_GETCURSEL:
            return model.Selection();
        case CB_SETCURSEL:
            // A failed Select returns CB_ERR; the box repaints either way.
            return repaint(model.Select(index) ? index : CB_ERR);
        case CB_GETLBTEXT:
            return TextOf(model, index, reinterpret_cast<LPWSTR>(lParam));
        case CB_GETLBTEXTLEN: {
            const std::u16string* item = model.Text(index);
            return item == nullptr ? CB_ERR : static_cast<LRESULT>(item->size());
        }
        case CB_FINDSTRING:
            return text == nullptr ? CB_ERR : model.FindPrefix(index, text);
        case CB_FINDSTRINGEXACT:
            return text == nullptr ? CB_ERR : model.FindExact(index, text);
        case CB_SELECTSTRING: {
            // A failed search leaves the selection unchanged. A match is selected without
            // notifying the parent.
            const int found = text == nullptr ? -1 : model.FindPrefix(index, text);
            if (found < 0) {
                return CB_ERR;
            }
            model.Select(found);
            return repaint(found);
        }
        case CB_GETITEMDATA:
            // An invalid index gives CB_ERR instead of item data.
            return model.Valid(index) ? static_cast<LRESULT>(model.Data(index)) : CB_ERR;
        case CB_SETITEMDATA:
            return model.SetData(index, static_cast<ULONG_PTR>(lParam)) ? CB_OKAY : CB_ERR;
        // A nonzero wParam opens the list and returns only after it closes; zero does nothing. The
        // answer is always TRUE.
        case CB_SHOWDROPDOWN:
            if (wParam != 0) {
                DropDown(hwnd, state);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return state.dropped ? TRUE : FALSE;
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* state = State(hwnd);
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The sort flag is fixed at creation from CBS_SORT.
        auto* created = new ComboState((static_cast<DWORD>(create->style) & CBS_SORT) != 0);
        controls::AttachControlState(hwnd, created);
        // WS_VSCROLL belongs to the open list, not to the box.
        SetWindowLongW(hwnd, GWL_STYLE,
                       GetWindowLongW(hwnd, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VSCROLL));
        // SWP_FRAMECHANGED makes the window recompute its frame after the style change, so the
        // removed scroll bar takes no space.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // Shrinks the window to one line once the frame is settled; the height above that becomes
        // the list's.
        FitToFont(hwnd, *created);
        return 0;
    }
    // Messages arriving before WM_CREATE or after the state is gone get default handling.
    if (state == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The box's text is its selection: WM_SETTEXT does not change it.
    if (message != WM_SETTEXT) {
        if (auto handled =
                controls::HandleCommonMessage(hwnd, state->font, message, wParam, lParam)) {
            // A new font changes the line height, so the box is refitted once the shared handler
            // has dealt with WM_SETFONT.
            if (message == WM_SETFONT) {
                FitToFont(hwnd, *state);
            }
            return *handled;
        }
    }
    switch (message) {
        case WM_NCDESTROY:
            return controls::DestroyControlState<ComboState>(hwnd, message, wParam, lParam);
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, TRUE);
            // A focus change repaints the highlighted text area and notifies the parent.
            controls::NotifyParent(hwnd, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
            return 0;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: {
            const std::u16string* selected = state->model.Text(state->model.Selection());
            const std::u16string empty;
            const std::u16string& text = selected != nullptr ? *selected : empty;
            if (message == WM_GETTEXTLENGTH) {
                return static_cast<LRESULT>(text.size());
            }
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            // wParam is the buffer size including the terminator, so at most wParam - 1 characters
            // are copied: a 5-character buffer receives "Appl" from "Apples" and 4 is returned.
            if (buffer == nullptr || wParam == 0) {
                return 0;
            }
            const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
            text.copy(buffer, count);
            buffer[count] = 0;
            return static_cast<LRESULT>(count);
        }
        case WM_GETDLGCODE: {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            // Enter is requested only when lParam's MSG is a WM_KEYDOWN of VK_RETURN, so that key
            // comes to the box and opens the list.
            const bool enter =
                msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
            return DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
        }
        case WM_KEYDOWN:
            if (wParam == VK_LEFT) {
                // With no selection (-1), both Left and Right give 0. Left stops at 0, and Right
                // past the last item is rejected by Valid in UserSelect.
                UserSelect(hwnd, *state, std::max(0, state->model.Selection() - 1));
            } else if (wParam == VK_RIGHT) {
                UserSelect(hwnd, *state, state->model.Selection() + 1);
            } else if (wParam == VK_RETURN) {
                DropDown(hwnd, *state);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // A tap opens the list immediately; the call returns only after the list closes.
            DropDown(hwnd, *state);
            return 0;
        default:
            // Every other message is treated as a CB_ message or passed on to DefWindowProcW.
            return HandleListMessage(hwnd, *state, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterComboBoxClass() {
    // Double-click messages are enabled so that a quick second tap also opens the list.
    return controls::RegisterShellClass(
        {kComboBoxClass, ComboBoxProc, CS_DBLCLKS, controls::kControlExtraBytes});
}

}  // namespace platform::dialog
