// The standard controls that dialog templates use: static, button and combo box.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"
#include "win32/user.h"

namespace platform::dialog {

// Registers the three classes once; false when one fails.
bool RegisterStandardControls();

bool RegisterButtonClass();
bool RegisterStaticClass();
bool RegisterComboBoxClass();

// Helpers the controls share.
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

// The state object kept in the first extra slot of a control window.
void* ControlData(HWND hwnd);
void SetControlData(HWND hwnd, void* data);
inline constexpr int kControlExtraBytes = sizeof(void*);

// What a control with a default-constructed `State` (holding its `font`) does like every
// other: the state lives from WM_CREATE to WM_NCDESTROY, the common messages are answered and
// WM_PAINT calls `paint`. nullopt leaves the message to the control's own procedure.
template <typename State>
std::optional<LRESULT> HandleControlBasics(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           void (*paint)(HWND)) {
    auto* state = static_cast<State*>(ControlData(hwnd));
    if (state != nullptr) {
        if (auto handled = HandleCommonMessage(hwnd, state->font, message, wParam, lParam)) {
            return handled;
        }
    }
    switch (message) {
        case WM_CREATE:
            SetControlData(hwnd, new State);
            return 0;
        case WM_NCDESTROY:
            delete state;
            SetControlData(hwnd, nullptr);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_PAINT:
            paint(hwnd);
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace platform::dialog
