// Moving between a dialog's controls with the navigation pad, and the other dialog keys.
#include <algorithm>
#include <vector>

#include "win32/dialog.h"
#include "win32/user.h"

namespace {

// Controls in creation order (the window list holds the newest on top).
std::vector<HWND> ChildrenInTabOrder(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    std::reverse(children.begin(), children.end());
    return children;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

// The control's own state: the dialog itself is still hidden during WM_INITDIALOG.
bool Reachable(HWND hwnd) {
    return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The child of `dialog` that holds `hwnd` (or is it).
HWND DirectChild(HWND dialog, HWND hwnd) {
    while (hwnd != nullptr && GetParent(hwnd) != dialog) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// Steps from `control` through `order`, wrapping, to the next control that `accept` takes.
template <typename Accept>
HWND Step(const std::vector<HWND>& order, HWND control, bool previous, Accept accept) {
    const int count = static_cast<int>(order.size());
    if (count == 0) {
        return nullptr;
    }
    const auto found = std::find(order.begin(), order.end(), control);
    int index =
        found == order.end() ? (previous ? count : -1) : static_cast<int>(found - order.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (previous ? -1 : 1) + count) % count;
        if (accept(order[static_cast<std::size_t>(index)])) {
            return order[static_cast<std::size_t>(index)];
        }
    }
    return found == order.end() ? nullptr : control;
}

bool IsRadioButton(HWND hwnd) {
    return (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

void Focus(HWND dialog, HWND target) {
    if (target != nullptr) {
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
    }
}

// The navigation pad: up and down move between tab stops; in a group of radio buttons,
// left and right move to the next button of the group and check it.
bool HandleDialogKey(HWND dialog, HWND focus, UINT vk, LRESULT code) {
    switch (vk) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) {
                return false;
            }
            Focus(dialog, GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
            return true;
        case VK_UP:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) {
                return false;
            }
            Focus(dialog, GetNextDlgTabItem(dialog, focus, vk == VK_UP));
            return true;
        case VK_LEFT:
        case VK_RIGHT: {
            if ((code & DLGC_WANTARROWS) || focus == nullptr || !IsRadioButton(focus)) {
                return false;
            }
            HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT);
            if (next != nullptr && next != focus) {
                Focus(dialog, next);
                SendMessageW(next, BM_CLICK, 0, 0);
            }
            return true;
        }
        case VK_RETURN:
            if (focus != nullptr && (code & DLGC_BUTTON)) {
                SendMessageW(focus, BM_CLICK, 0, 0);
            } else {
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }
            return true;
        case VK_ESCAPE:
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        default:
            return false;
    }
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return Step(ChildrenInTabOrder(dialog), DirectChild(dialog, control), previous != 0,
                [](HWND hwnd) { return (StyleOf(hwnd) & WS_TABSTOP) && Reachable(hwnd); });
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> order = ChildrenInTabOrder(dialog);
    control = DirectChild(dialog, control);
    const auto found = std::find(order.begin(), order.end(), control);
    if (found == order.end()) {
        return nullptr;
    }
    // The group runs from the control with WS_GROUP at or before `control` to the one
    // before the next WS_GROUP.
    auto first = found;
    while (first != order.begin() && !(StyleOf(*first) & WS_GROUP)) {
        --first;
    }
    auto last = found + 1;
    while (last != order.end() && !(StyleOf(*last) & WS_GROUP)) {
        ++last;
    }
    const std::vector<HWND> group(first, last);
    return Step(group, control, previous != 0, Reachable);
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (msg == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    if (msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const LRESULT code =
        SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) {
        return FALSE;
    }
    HWND focus = GetFocus();
    if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) {
        focus = nullptr;
    }
    return HandleDialogKey(dialog, focus, static_cast<UINT>(msg->wParam), code) ? TRUE : FALSE;
}
