// What the platform's own windows and controls (dialog controls, soft-key bars, toolbars)
// do alike: a state object in the first extra slot that lives until WM_NCDESTROY, the font,
// text and enable messages, and the small helpers their painting shares.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"
#include "win32/user.h"

namespace platform::controls {

std::u16string WindowText(HWND hwnd);
// The control's font selected into `dc`; returns the previous one.
HGDIOBJ SelectControlFont(HDC dc, HFONT font);
COLORREF ControlTextColor(HWND hwnd);
// Sends WM_COMMAND (id, code) from `control` to its parent.
void NotifyParent(HWND control, WORD code);
// What every standard control answers alike: WM_ERASEBKGND (it paints all itself),
// WM_SETFONT and WM_GETFONT (kept in `font`), WM_SETTEXT and WM_ENABLE (repainted).
// nullopt for any other message.
std::optional<LRESULT> HandleCommonMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam,
                                           LPARAM lParam);

// A window that paints all of itself: WM_PAINT calls `paint` and WM_ERASEBKGND is answered
// without erasing, so nothing flickers. nullopt for any other message.
std::optional<LRESULT> HandleSelfPaint(HWND hwnd, UINT message, void (*paint)(HWND));

// The state object kept in the first extra slot of a control window.
void* ControlData(HWND hwnd);
void SetControlData(HWND hwnd, void* data);
inline constexpr int kControlExtraBytes = sizeof(void*);

template <typename State>
State* ControlState(HWND hwnd) {
    return static_cast<State*>(ControlData(hwnd));
}

// Gives `hwnd` its state object; the window owns it from now on.
template <typename State>
void AttachControlState(HWND hwnd, State* state) {
    SetControlData(hwnd, state);
}

// The WM_NCDESTROY of a window with a state object: the slot is emptied before the state
// goes, so nothing reached from the state's destructor finds it half destroyed.
template <typename State>
LRESULT DestroyControlState(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State* state = ControlState<State>(hwnd);
    SetControlData(hwnd, nullptr);
    delete state;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// What a control with a default-constructed `State` (holding its `font`) does like every
// other: the state lives from WM_CREATE to WM_NCDESTROY, the common messages are answered and
// WM_PAINT calls `paint`. nullopt leaves the message to the control's own procedure.
template <typename State>
std::optional<LRESULT> HandleControlBasics(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           void (*paint)(HWND)) {
    auto* state = ControlState<State>(hwnd);
    if (state != nullptr) {
        if (auto handled = HandleCommonMessage(hwnd, state->font, message, wParam, lParam)) {
            return handled;
        }
    }
    switch (message) {
        case WM_CREATE:
            AttachControlState(hwnd, new State);
            return 0;
        case WM_NCDESTROY:
            return DestroyControlState<State>(hwnd, message, wParam, lParam);
        default:
            return HandleSelfPaint(hwnd, message, paint);
    }
}

}  // namespace platform::controls
