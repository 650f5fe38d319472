// The soft-key menu bar: a platform window across the bottom of the screen, owned by the
// window it serves, with one or two soft keys. A drop-down key opens its popup of the bar's
// menu; a plain key sends its command to the owner.
#pragma once

#include <map>
#include <vector>

#include "commctrl/toolbar_buttons.h"
#include "platform/menu_bar_record.h"

namespace platform::aygshell {

inline constexpr char16_t kMenuBarClass[] = u"menu_worker";

struct MenuBarState {
    MenuBarState() = default;
    MenuBarState(const MenuBarState&) = delete;
    MenuBarState& operator=(const MenuBarState&) = delete;
    ~MenuBarState();  // destroys `menu`

    HWND owner = nullptr;
    HMENU menu = nullptr;  // owned
    commctrl::ToolbarButtons buttons;
    std::map<int, WORD> popupOfCommand;  // button command -> submenu position in `menu`
    std::map<UINT, WORD> keyOverrides;   // virtual key -> SHMBOF_ bits
    int pressed = -1;
};

// 26 pixels at 96 dpi.
int MenuBarHeight();

// Creates the bar window for `owner` with the given buttons; nullptr on failure (the menu
// is destroyed then).
HWND CreateMenuBarWindow(HWND owner, HMENU menu, std::vector<commctrl::ToolbarButton> buttons,
                         std::map<int, WORD> popupOfCommand, bool hidden);
MenuBarState* FindMenuBarState(HWND bar);

// Live bars, oldest first.
std::vector<HWND> MenuBars();
// The bar that the soft keys act on: the one whose owner is the active window.
HWND ActiveMenuBar();

// Presses soft key `index` (0 left, 1 right) as a tap would.
void PressSoftKey(HWND bar, int index);
// Screen rectangles and texts of a bar's soft keys, for the automation driver.
struct SoftKeyView {
    std::u16string text;
    RECT rect{};
};
std::vector<SoftKeyView> SoftKeysOf(HWND bar);

}  // namespace platform::aygshell
