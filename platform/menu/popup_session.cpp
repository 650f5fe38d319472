/*
 * Runs a tracked popup menu. A session is created, its top level is opened, and then Run pumps a
 * nested loop that routes keys and taps through HandleMessage until Finish sets done_ or the
 * windows disappear. Each open level keeps its menu, item rectangles and screen rectangle in
 * levels_, deepest last. Levels open by pushing and close by popping from the back. Sessions nest
 * through g_current and previous_, so Current returns the innermost one, which
 * DismissPopupOfDestroyedMenu uses to close a popup whose menu was destroyed.
 */
#include "popup_session.h"

#include "controls/nested_loop.h"
#include "controls/shell_font.h"
#include "menu/popup_window.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::menu {

namespace {

// The constructor sets this to the innermost live session, and the destructor restores the
// previous one.
PopupSession* g_current = nullptr;

constexpr int kMenuFontPoints = 9;

RECT ScreenRect() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

POINT ScreenPointOf(const MSG& msg) {
    POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ClientToScreen(msg.hwnd, &point);
    return point;
}

bool Selectable(const MenuItem& item) {
    return !item.IsSeparator() && !item.IsGrayed();
}

}  // namespace

PopupSession::PopupSession(HWND owner, UINT flags)
    : owner_(owner), flags_(flags), previous_(g_current) {
    // Each session creates its own font and deletes it in its destructor.
    font_ = controls::CreateShellFont(kMenuFontPoints, false);
    // Item height depends on the font height, so the metrics are computed after the font exists.
    metrics_ = MetricsFor(controls::ScreenDpi(), controls::FontHeight(font_));
    g_current = this;
}

PopupSession::~PopupSession() {
    CloseLevelsFrom(0);
    DeleteObject(font_);
    g_current = previous_;
}

PopupSession* PopupSession::Current() {
    return g_current;
}

const OpenLevel* PopupSession::LevelOf(HWND window) const {
    for (const OpenLevel& level : levels_) {
        if (level.window == window) {
            return &level;
        }
    }
    return nullptr;
}

bool PopupSession::OpenTop(HMENU menu, POINT anchor) {
    return OpenLevelAt(menu, anchor, flags_, nullptr);
}

bool PopupSession::OpenLevelAt(HMENU menu, POINT anchor, UINT flags, const RECT* besideItem) {
    // The notification is sent before the menu is looked up, so the owner can still change the
    // menu. The low word of lParam is the depth of the level being opened. The session's flags
    // decide this, so TPM_NONOTIFY also silences submenus.
    if (!(flags_ & TPM_NONOTIFY)) {
        SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(static_cast<WORD>(levels_.size()), FALSE));
    }
    const Menu* items = FindMenu(menu);
    if (items == nullptr || !RegisterPopupMenuClass()) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    // Measuring with the menu font selected makes the text widths match that font.
    HGDIOBJ old = SelectObject(screen, font_);
    const PopupLayout layout = LayoutPopup(*items, metrics_, [screen](const std::u16string& text) {
        SIZE size{};
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    });
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);

    // A submenu is placed against levels_.back(), so its parent must be the deepest open level.
    // Activate ensures this by closing any deeper levels first.
    const POINT at = besideItem != nullptr ? PlaceSubmenu(layout.size, *besideItem,
                                                          levels_.back().screenRect, ScreenRect())
                                           : PlacePopup(layout.size, anchor, flags, ScreenRect());
    OpenLevel level;
    level.menu = menu;
    level.items = layout.items;
    level.screenRect = {at.x, at.y, at.x + layout.size.cx, at.y + layout.size.cy};
    levels_.push_back(level);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupMenuClass, u"",
                                  WS_POPUP | WS_VISIBLE, at.x, at.y, layout.size.cx, layout.size.cy,
                                  owner_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        // If the window cannot be created, the level pushed above is removed, so levels_ never
        // holds a level without a window.
        levels_.pop_back();
        return false;
    }
    levels_.back().window = window;
    return true;
}

void PopupSession::CloseLevelsFrom(std::size_t level) {
    while (levels_.size() > level) {
        // Each level is popped before its window is destroyed, so LevelOf no longer finds it while
        // the window is being torn down.
        HWND window = levels_.back().window;
        levels_.pop_back();
        DestroyWindow(window);
    }
}

void PopupSession::Highlight(std::size_t level, int item) {
    OpenLevel& open = levels_[level];
    // The window is repainted only when the highlight actually moves.
    if (open.highlighted != item) {
        open.highlighted = item;
        InvalidateRect(open.window, nullptr, FALSE);
    }
}

void PopupSession::MoveHighlight(int step) {
    OpenLevel& level = levels_.back();
    const Menu* menu = FindMenu(level.menu);
    if (menu == nullptr || menu->items.empty()) {
        return;
    }
    const int count = static_cast<int>(menu->items.size());
    int item = level.highlighted;
    for (int tries = 0; tries < count; ++tries) {
        // The highlight wraps around, and with no highlight, down starts at the first item and up
        // at the last. For example, with 4 items, step 1 from item 3 gives 0. Separators are
        // skipped but grayed items are not, and the tries bound stops a menu of only separators
        // from looping forever.
        item = item < 0 ? (step > 0 ? 0 : count - 1) : (item + step + count) % count;
        if (!menu->items[static_cast<std::size_t>(item)].IsSeparator()) {
            Highlight(levels_.size() - 1, item);
            return;
        }
    }
}

// Opens the item's submenu, or chooses the item.
void PopupSession::Activate(std::size_t level, int item) {
    const Menu* menu = FindMenu(levels_[level].menu);
    if (menu == nullptr || item < 0 || static_cast<std::size_t>(item) >= menu->items.size()) {
        return;
    }
    const MenuItem& chosen = menu->items[static_cast<std::size_t>(item)];
    // Separators and grayed items do nothing, and they do not take the highlight.
    if (!Selectable(chosen)) {
        return;
    }
    Highlight(level, item);
    if (chosen.submenu == nullptr) {
        // An item without a submenu ends the session and reports its id.
        Finish(chosen.id);
        return;
    }
    // If this item's submenu is already open just below, nothing is reopened.
    if (level + 1 < levels_.size() && levels_[level + 1].menu == chosen.submenu) {
        return;
    }
    CloseLevelsFrom(level + 1);
    // The item rectangle is in client coordinates, so it is moved by the popup's screen origin.
    RECT itemOnScreen = levels_[level].items[static_cast<std::size_t>(item)];
    OffsetRect(&itemOnScreen, levels_[level].screenRect.left, levels_[level].screenRect.top);
    OpenLevelAt(chosen.submenu, {}, 0, &itemOnScreen);
}

bool PopupSession::HandleKey(UINT vk) {
    const std::size_t deepest = levels_.size() - 1;
    switch (vk) {
        case VK_UP:
            MoveHighlight(-1);
            break;
        case VK_DOWN:
            MoveHighlight(1);
            break;
        case VK_RIGHT:
        case VK_RETURN: {
            const int item = levels_[deepest].highlighted;
            const Menu* menu = FindMenu(levels_[deepest].menu);
            // A submenu item opens with either Right or Return, while a plain item is chosen only
            // with Return.
            const bool submenu = menu != nullptr && item >= 0 &&
                                 menu->items[static_cast<std::size_t>(item)].submenu != nullptr;
            if (vk == VK_RETURN || submenu) {
                Activate(deepest, item);
                // When a key opens a submenu, the first item in it that is not a separator is
                // highlighted.
                if (submenu && levels_.size() > deepest + 1) {
                    MoveHighlight(1);
                }
            }
            break;
        }
        case VK_LEFT:
        case VK_ESCAPE:
            // Left and Escape close the deepest submenu. At the top level only Escape ends the
            // menu, and Left does nothing.
            if (deepest > 0) {
                CloseLevelsFrom(deepest);
            } else if (vk == VK_ESCAPE) {
                Finish(std::nullopt);
            }
            break;
        default:
            // Any other key closes the menu.
            Finish(std::nullopt);
            break;
    }
    // Every key is consumed, so none reaches the owner window while the menu is open.
    return true;
}

bool PopupSession::HitTest(POINT screen, std::size_t& level, int& item) const {
    // The deepest level is searched first, because a submenu may lie over its parent.
    for (std::size_t i = levels_.size(); i-- > 0;) {
        const OpenLevel& open = levels_[i];
        if (!PtInRect(&open.screenRect, screen)) {
            continue;
        }
        level = i;
        // The item stays -1 when the point falls on the border rather than on an item.
        item = -1;
        const POINT client{screen.x - open.screenRect.left, screen.y - open.screenRect.top};
        for (std::size_t k = 0; k < open.items.size(); ++k) {
            if (PtInRect(&open.items[k], client)) {
                item = static_cast<int>(k);
            }
        }
        return true;
    }
    return false;
}

// True when the message belonged to the menu and must not be dispatched.
bool PopupSession::HandleMessage(const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
            return HandleKey(static_cast<UINT>(msg.wParam));
        case WM_KEYUP:
        case WM_CHAR:
            // Key releases and characters are swallowed, so they never reach the owner.
            return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            std::size_t level = 0;
            int item = -1;
            const bool inside = HitTest(ScreenPointOf(msg), level, item);
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
                if (!inside) {
                    // A tap outside dismisses the menu and goes no further.
                    Finish(std::nullopt);
                    return true;
                }
                pressedInside_ = true;
                // The number of open levels at the press is recorded, so the release acts only in
                // levels that were open before this press.
                levelsBeforePress_ = levels_.size();
                const Menu* menu = FindMenu(levels_[level].menu);
                // A submenu opens on the press itself, while a plain item is only highlighted
                // until the release.
                if (menu != nullptr && item >= 0 &&
                    menu->items[static_cast<std::size_t>(item)].submenu != nullptr) {
                    Activate(level, item);
                } else {
                    Highlight(level, item);
                }
            } else if (pressedInside_ && inside) {
                if (msg.message == WM_MOUSEMOVE) {
                    Highlight(level, item);
                } else if (level < levelsBeforePress_) {
                    // A submenu that this press opened may lie under the finger: the
                    // release of the same tap picks nothing in it.
                    Activate(level, item);
                }
            }
            if (msg.message == WM_LBUTTONUP) {
                // The release that ends the press which opened the menu chooses nothing.
                pressedInside_ = false;
            }
            return true;
        }
        default:
            // Other messages are dispatched as usual while the menu is open.
            return false;
    }
}

std::optional<UINT> PopupSession::Run() {
    controls::RunNestedLoop([this](MSG& msg) { return HandleMessage(msg); },
                            [this] {
                                // The loop also ends when the top popup window or the owner is
                                // destroyed, without going through Finish.
                                return done_ || levels_.empty() ||
                                       !IsWindow(levels_.front().window) ||
                                       (owner_ != nullptr && !IsWindow(owner_));
                            });
    // Any windows still open are closed before the choice is returned.
    CloseLevelsFrom(0);
    return chosen_;
}

void PopupSession::Dismiss() {
    Finish(std::nullopt);
}

void PopupSession::Finish(std::optional<UINT> chosen) {
    chosen_ = chosen;
    done_ = true;
    // The nested loop is woken so it checks done_ even when no message is waiting.
    controls::WakeNestedLoop();
}

}  // namespace platform::menu
