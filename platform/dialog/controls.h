// The standard controls that dialog templates use: static, button and combo box.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"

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

}  // namespace platform::dialog
