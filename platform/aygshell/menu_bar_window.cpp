/*
 * Implements the soft-key bar window. CreateMenuBarWindow makes a full-width popup at the bottom
 * of the screen, attaches a MenuBarState and adds the handle to a mutex-guarded list; the key
 * filter and the lookups read that list, and WM_NCDESTROY takes the handle out again. Only the
 * first two shown, non-separator buttons are drawn, in the left and right halves of the bar. A tap
 * or a kMsgSoftKey message reaches Activate, which either posts the button's command to the owner
 * or runs the mapped submenu as a popup above the key. Other messages go to BarMessage.
 */
#include <algorithm>
#include <mutex>

#include "aygshell/menu_bar.h"
#include "aygshell/soft_keys.h"
#include "controls/control_basics.h"
#include "controls/paint_helpers.h"
#include "controls/shell_font.h"
#include "controls/window_class.h"
#include "win32/aygshell.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/menu.h"
#include "win32/user.h"

namespace platform::aygshell {

namespace {

constexpr COLORREF kBarColor = RGB(0x1F, 0x3A, 0x60);
constexpr COLORREF kPressedColor = RGB(0x3D, 0x6F, 0xB0);
constexpr COLORREF kTextColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDisabledTextColor = RGB(0x8A, 0x9B, 0xB5);

// Bars are read by the key filter on the injecting thread; the list is guarded.
std::mutex& BarsMutex() {
    // Function-local statics are built on first use, and that first use is thread-safe, so the key
    // filter's thread may be the first caller.
    static std::mutex mutex;
    return mutex;
}
std::vector<HWND>& Bars() {
    static std::vector<HWND> bars;
    return bars;
}

MenuBarState* State(HWND hwnd) {
    return controls::ControlState<MenuBarState>(hwnd);
}

// The visible soft keys: the first at the left half, the second at the right half.
std::vector<int> VisibleButtons(const MenuBarState& state) {
    // Collects indexes into `buttons`, in order, for at most two keys; a slot is a position in
    // this result. With buttons [separator, A, hidden B, C, D] the result is [1, 3]: A is slot 0,
    // C is slot 1, and D is never shown.
    std::vector<int> visible;
    for (int i = 0; i < state.buttons.Count() && visible.size() < 2; ++i) {
        const commctrl::ToolbarButton* button = state.buttons.At(i);
        if (!button->Hidden() && !(button->style & TBSTYLE_SEP)) {
            visible.push_back(i);
        }
    }
    return visible;
}

RECT KeyRect(HWND hwnd, int slot) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The right half starts at `middle`. Rectangles exclude their right edge, so a point exactly
    // on the middle belongs to slot 1. A client area 241 wide splits at 120.
    const int middle = client.right / 2;
    return slot == 0 ? RECT{0, 0, middle, client.bottom}
                     : RECT{middle, 0, client.right, client.bottom};
}

// Returns -1 outside both keys. It also returns -1 for a point in the right half when only one key
// is visible.
int SlotAt(HWND hwnd, const MenuBarState& state, POINT point) {
    const std::vector<int> visible = VisibleButtons(state);
    for (std::size_t slot = 0; slot < visible.size(); ++slot) {
        const RECT rect = KeyRect(hwnd, static_cast<int>(slot));
        if (PtInRect(&rect, point)) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    const MenuBarState* state = State(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    controls::FillSolid(dc, client, kBarColor);
    if (state != nullptr) {
        // A font is made for each paint. It is deleted only after the previous font is selected
        // back, since a font still selected into the DC must not be deleted.
        HFONT font = controls::CreateShellFont(9, true);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        const std::vector<int> visible = VisibleButtons(*state);
        const int pad = controls::ScaleToScreen(8);
        for (std::size_t slot = 0; slot < visible.size(); ++slot) {
            const commctrl::ToolbarButton& button = *state->buttons.At(visible[slot]);
            RECT rect = KeyRect(hwnd, static_cast<int>(slot));
            // `pressed` holds a button index, not a slot, so it is compared with visible[slot].
            if (visible[slot] == state->pressed) {
                controls::FillSolid(dc, rect, kPressedColor);
            }
            SetTextColor(dc, button.Enabled() ? kTextColor : kDisabledTextColor);
            InflateRect(&rect, -pad, 0);
            DrawTextW(dc, button.text.c_str(), static_cast<int>(button.text.size()), &rect,
                      (slot == 0 ? DT_LEFT : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    EndPaint(hwnd, &paint);
}

// Repaints only when the value changes. UpdateWindow paints at once, so the highlight shows before
// TrackPopupMenuEx blocks in its menu loop.
void SetPressed(HWND hwnd, MenuBarState& state, int index) {
    if (state.pressed != index) {
        state.pressed = index;
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
}

// A drop-down key opens its popup above the bar; a plain key sends its command.
void Activate(HWND hwnd, int slot) {
    MenuBarState* state = State(hwnd);
    if (state == nullptr || !IsWindowEnabled(state->owner)) {
        return;
    }
    if (EndMenu()) {
        return;  // a soft key pressed again closes its open menu
    }
    const std::vector<int> visible = VisibleButtons(*state);
    if (slot < 0 || slot >= static_cast<int>(visible.size())) {
        return;
    }
    const int index = visible[static_cast<std::size_t>(slot)];
    const commctrl::ToolbarButton button = *state->buttons.At(index);
    if (!button.Enabled()) {
        return;
    }
    auto popup = state->popupOfCommand.find(button.command);
    // A command found in popupOfCommand opens its submenu only when the button also has
    // TBSTYLE_DROPDOWN. Otherwise, or if that position holds no submenu, the command is posted
    // like any plain key.
    HMENU submenu = popup != state->popupOfCommand.end() && (button.style & TBSTYLE_DROPDOWN)
                        ? GetSubMenu(state->menu, popup->second)
                        : nullptr;
    if (submenu == nullptr) {
        // The command is posted, not sent, so the owner handles it after Activate returns. The
        // high word 0 marks it as a menu command.
        PostMessageW(state->owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button.command), 0), 0);
        return;
    }
    RECT bar;
    GetWindowRect(hwnd, &bar);
    const RECT key = KeyRect(hwnd, slot);
    // The popup runs a modal loop in which the bar may be destroyed. For that reason the owner is
    // copied beforehand, and the state is looked up again afterwards before the highlight is
    // cleared.
    const HWND owner = state->owner;
    SetPressed(hwnd, *state, index);
    // The popup's bottom edge sits on the bar's top. The left key's popup starts at the key's left
    // edge, and the right key's popup ends at its right edge.
    TrackPopupMenuEx(submenu, (slot == 0 ? TPM_LEFTALIGN : TPM_RIGHTALIGN) | TPM_BOTTOMALIGN,
                     bar.left + (slot == 0 ? key.left : key.right), bar.top, owner, nullptr);
    if (IsWindow(hwnd) && State(hwnd) != nullptr) {
        SetPressed(hwnd, *State(hwnd), -1);
    }
}

// lParam's low word selects which SHMBOF_ bits change and its high word gives their values; the
// old bits are returned. With current 3, mask 1 and bits 0, the key gets 2 and 3 is returned. A
// key not seen before starts at 0.
LRESULT OverrideKey(MenuBarState& state, WPARAM key, LPARAM lParam) {
    const WORD mask = LOWORD(static_cast<DWORD_PTR>(lParam));
    const WORD bits = HIWORD(static_cast<DWORD_PTR>(lParam));
    WORD& current = state.keyOverrides[static_cast<UINT>(key)];
    const WORD previous = current;
    current = static_cast<WORD>((current & ~mask) | (bits & mask));
    return previous;
}

LRESULT SetButtonInfo(HWND hwnd, MenuBarState& state, WPARAM command, LPARAM lParam) {
    if (lParam == 0) {
        return FALSE;
    }
    const int index = state.buttons.SetInfo(static_cast<int>(command),
                                            *reinterpret_cast<LPTBBUTTONINFOW>(lParam));
    InvalidateRect(hwnd, nullptr, FALSE);
    return index >= 0 ? TRUE : FALSE;
}

LRESULT BarMessage(HWND hwnd, MenuBarState& state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case SHCMBM_GETMENU:
            return reinterpret_cast<LRESULT>(state.menu);
        case SHCMBM_GETSUBMENU: {
            auto popup = state.popupOfCommand.find(static_cast<int>(lParam));
            return popup == state.popupOfCommand.end()
                       ? 0
                       : reinterpret_cast<LRESULT>(GetSubMenu(state.menu, popup->second));
        }
        // wParam names the command and lParam the new submenu, which is put at the mapped position
        // of the bar's menu. The submenu it replaces is returned and is not destroyed here.
        case SHCMBM_SETSUBMENU: {
            auto popup = state.popupOfCommand.find(static_cast<int>(wParam));
            if (popup == state.popupOfCommand.end()) {
                return 0;
            }
            HMENU previous = GetSubMenu(state.menu, popup->second);
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_SUBMENU;
            info.hSubMenu = reinterpret_cast<HMENU>(lParam);
            SetMenuItemInfoW(state.menu, popup->second, TRUE, &info);
            return reinterpret_cast<LRESULT>(previous);
        }
        case SHCMBM_OVERRIDEKEY:
            return OverrideKey(state, wParam, lParam);
        case TB_SETBUTTONINFOW:
            return SetButtonInfo(hwnd, state, wParam, lParam);
        case TB_GETBUTTONINFOW:
            return lParam == 0 ? -1
                               : state.buttons.GetInfo(static_cast<int>(wParam),
                                                       *reinterpret_cast<LPTBBUTTONINFOW>(lParam));
        case TB_BUTTONCOUNT:
            return state.buttons.Count();
        // The key filter posts this with lParam 1 when a key goes down; lParam 0 does nothing.
        case kMsgSoftKey: {
            const int slot = static_cast<int>(wParam);
            if (lParam != 0) {
                Activate(hwnd, slot);
            }
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK MenuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // There is no state before AttachControlState or after the state is destroyed, so such
    // messages get default handling.
    MenuBarState* state = State(hwnd);
    if (state == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (auto painted = controls::HandleSelfPaint(hwnd, message, Paint)) {
        return *painted;
    }
    switch (message) {
        case WM_NCDESTROY: {
            {
                // The handle leaves the list before the state is freed, so FindMenuBarState stops
                // returning it first.
                std::lock_guard lock(BarsMutex());
                std::erase(Bars(), hwnd);
            }
            return controls::DestroyControlState<MenuBarState>(hwnd, message, wParam, lParam);
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A drop-down key opens on press. A plain key is only highlighted here and acts on
            // release.
            const int slot = SlotAt(hwnd, *state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const std::vector<int> visible = VisibleButtons(*state);
            if (slot < 0) {
                return 0;
            }
            const commctrl::ToolbarButton* button =
                state->buttons.At(visible[static_cast<std::size_t>(slot)]);
            if (button->style & TBSTYLE_DROPDOWN) {
                Activate(hwnd, slot);  // a drop-down opens at once
            } else {
                SetPressed(hwnd, *state, visible[static_cast<std::size_t>(slot)]);
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            const int pressed = state->pressed;
            if (pressed < 0) {
                return 0;
            }
            SetPressed(hwnd, *state, -1);
            const int slot = SlotAt(hwnd, *state, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            const std::vector<int> visible = VisibleButtons(*state);
            // The key acts only when released over the same button it was pressed on. Releasing
            // elsewhere just clears the highlight.
            if (slot >= 0 && visible[static_cast<std::size_t>(slot)] == pressed) {
                Activate(hwnd, slot);
            }
            return 0;
        }
        default:
            return BarMessage(hwnd, *state, message, wParam, lParam);
    }
}

// The latest shown bar made for `window`.
HWND VisibleBarOf(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    const std::vector<HWND> bars = MenuBars();
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (GetParent(*it) == window && IsWindowVisible(*it)) {
            return *it;
        }
    }
    return nullptr;
}

// The soft keys on screen belong to the window in front. A window that rebuilds its bar
// while a window it owns (a dialog, a conversation) is in front must not cover that
// window's keys: the new bar goes just behind the front bar and shows when that one goes.
void KeepBehindOwnedWindows(HWND bar, HWND owner) {
    // Walks from the active window up its owner chain, and `frontBar` keeps the shown bar nearest
    // the active window. When the active window is `owner` itself the loop does not run. When the
    // chain never reaches `owner`, nothing moves.
    HWND frontBar = nullptr;
    HWND window = GetActiveWindow();
    for (; window != nullptr && window != owner; window = GetWindow(window, GW_OWNER)) {
        if (frontBar == nullptr) {
            frontBar = VisibleBarOf(window);
        }
    }
    if (window == owner && frontBar != nullptr) {
        SetWindowPos(bar, frontBar, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

bool RegisterMenuBarClass() {
    return controls::RegisterShellClass(
        {kMenuBarClass, MenuBarProc, 0, controls::kControlExtraBytes});
}

}  // namespace

// The bar owns the menu from creation on, and the menu goes with the state at WM_NCDESTROY.
MenuBarState::~MenuBarState() {
    DestroyMenu(menu);
}

int MenuBarHeight() {
    return controls::ScaleToScreen(26);
}

HWND CreateMenuBarWindow(HWND owner, HMENU menu, std::vector<commctrl::ToolbarButton> buttons,
                         std::map<int, WORD> popupOfCommand, bool hidden) {
    if (!RegisterMenuBarClass()) {
        DestroyMenu(menu);
        return nullptr;
    }
    InstallSoftKeyFilter();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = MenuBarHeight();
    // WS_EX_NOACTIVATE keeps taps on the bar from activating it. The owner therefore stays the
    // active window that ActiveMenuBar looks for.
    HWND bar = CreateWindowExW(WS_EX_NOACTIVATE, kMenuBarClass, u"", WS_POPUP, 0,
                               GetSystemMetrics(SM_CYSCREEN) - height, width, height, owner,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    // Every failure path destroys `menu`, so callers never free it after passing it in.
    if (bar == nullptr) {
        DestroyMenu(menu);
        return nullptr;
    }
    auto* state = new MenuBarState;
    state->owner = owner;
    state->menu = menu;
    for (commctrl::ToolbarButton& button : buttons) {
        state->buttons.Add(std::move(button));
    }
    state->popupOfCommand = std::move(popupOfCommand);
    controls::AttachControlState(bar, state);
    {
        std::lock_guard lock(BarsMutex());
        Bars().push_back(bar);
    }
    if (!hidden) {
        ShowWindow(bar, SW_SHOWNA);
        KeepBehindOwnedWindows(bar, owner);
    }
    return bar;
}

MenuBarState* FindMenuBarState(HWND bar) {
    std::lock_guard lock(BarsMutex());
    // Membership is checked under the lock, so a destroyed bar or an unrelated window gives
    // nullptr.
    return std::find(Bars().begin(), Bars().end(), bar) != Bars().end() ? State(bar) : nullptr;
}

std::vector<HWND> MenuBars() {
    std::lock_guard lock(BarsMutex());
    return Bars();
}

HWND ActiveMenuBar() {
    return VisibleBarOf(GetActiveWindow());
}

void PressSoftKey(HWND bar, int index) {
    // `index` is taken as a slot and goes straight to Activate, with no highlight for plain keys.
    Activate(bar, index);
}

std::vector<SoftKeyView> SoftKeysOf(HWND bar) {
    std::vector<SoftKeyView> keys;
    const MenuBarState* state = FindMenuBarState(bar);
    // Returns an empty list for an unknown or hidden bar. Key rectangles are shifted by the bar's
    // window origin into screen coordinates.
    if (state == nullptr || !IsWindowVisible(bar)) {
        return keys;
    }
    RECT window;
    GetWindowRect(bar, &window);
    const std::vector<int> visible = VisibleButtons(*state);
    for (std::size_t slot = 0; slot < visible.size(); ++slot) {
        RECT rect = KeyRect(bar, static_cast<int>(slot));
        OffsetRect(&rect, window.left, window.top);
        keys.push_back({state->buttons.At(visible[slot])->text, rect});
    }
    return keys;
}

}  // namespace platform::aygshell
