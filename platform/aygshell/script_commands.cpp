/*
 * Registers the menu, button and hold script commands. Each factory checks its arguments when the
 * command is built and returns an action that looks up its target only when it runs, then taps or
 * holds through the Driver. Menu items are found among the open popup levels. Buttons are looked
 * for first among soft keys and then in a snapshot of the window tree. A missing target throws
 * AutomationError.
 */
#include "script_commands.h"

#include <optional>
#include <string>

#include "aygshell/menu_bar.h"
#include "menu/open_menus.h"
#include "platform/automation_error.h"
#include "platform/driver.h"
#include "platform/hold_time.h"
#include "platform/script_commands.h"
#include "platform/testing/press_duration.h"
#include "platform/utf.h"
#include "user/desktop.h"

namespace platform::aygshell {

namespace {

// Integer midpoint: {0, 294, 120, 320} gives (60, 307).
POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The whole argument string is the text, spaces included. An empty one fails when the command is
// built, before any action runs.
std::u16string TextArgument(std::string_view arguments, const char* command) {
    if (arguments.empty()) {
        throw automation::AutomationError(std::string(command) + " needs a text");
    }
    return ToUtf16(arguments);
}

// The innermost open level is searched first: that is where the user looks.
std::optional<POINT> MenuItemNamed(const std::u16string& text) {
    const std::vector<menu::OpenMenuItem> items = menu::OpenMenuItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Separators and grayed items never match, and the text must be exactly equal.
        if (!it->separator && !it->grayed && it->text == text) {
            return Centre(it->rect);
        }
    }
    return std::nullopt;
}

std::optional<POINT> ControlNamed(const std::vector<user::WindowSnapshot>& windows,
                                  const std::u16string& text, bool topLevel) {
    // The search is depth first, and a hidden or disabled window is skipped along with all its
    // children. Below the top level, any window can match by text.
    for (const user::WindowSnapshot& window : windows) {
        if (!window.visible || !window.enabled) {
            continue;
        }
        // Top-level windows are tapped by text only when they are shell buttons.
        if ((!topLevel || window.className == u"NUV_DoneButton") && window.text == text) {
            return Centre(window.rect);
        }
        if (auto found = ControlNamed(window.children, text, false)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<POINT> SoftKeyNamed(const std::u16string& text) {
    std::vector<HWND> bars = MenuBars();
    if (HWND active = ActiveMenuBar()) {
        // The active bar is appended last and the list is walked backwards, so it comes first and
        // the others follow newest first. Hidden bars yield no keys.
        bars.push_back(active);  // searched first
    }
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        for (const SoftKeyView& key : SoftKeysOf(*bar)) {
            if (key.text == text) {
                return Centre(key.rect);
            }
        }
    }
    return std::nullopt;
}

automation::ScriptAction MenuCommand(std::string_view arguments) {
    const std::u16string text = TextArgument(arguments, "menu");
    const std::string name(arguments);
    return [text, name](automation::Driver& driver) {
        const std::optional<POINT> at = MenuItemNamed(text);
        if (!at) {
            throw automation::AutomationError("no menu item '" + name + "' is open");
        }
        driver.Tap(at->x, at->y);
    };
}

automation::ScriptAction ButtonCommand(std::string_view arguments) {
    const std::u16string text = TextArgument(arguments, "button");
    const std::string name(arguments);
    return [text, name](automation::Driver& driver) {
        // Soft keys win over a control with the same text.
        std::optional<POINT> at = SoftKeyNamed(text);
        if (!at) {
            at = ControlNamed(user::SnapshotTopLevel(), text, true);
        }
        if (!at) {
            throw automation::AutomationError("no button '" + name + "' is visible");
        }
        driver.Tap(at->x, at->y);
    };
}

automation::ScriptAction HoldCommand(std::string_view arguments) {
    const std::vector<std::string> words = automation::SplitWords(arguments);
    if (words.size() != 2) {
        throw automation::AutomationError("hold needs X and Y");
    }
    const int x = automation::ParseInteger(words[0], "X");
    const int y = automation::ParseInteger(words[1], "Y");
    return [x, y](automation::Driver& driver) {
        // The press is set to last one millisecond past shell::kTapAndHoldMs, and the expected
        // duration goes back to 0 after the hold.
        ExpectPressDuration(shell::kTapAndHoldMs + 1);
        driver.Hold(x, y);
        ExpectPressDuration(0);
    };
}

}  // namespace

void RegisterScriptCommands() {
    automation::RegisterScriptCommand("menu", MenuCommand);
    automation::RegisterScriptCommand("button", ButtonCommand);
    automation::RegisterScriptCommand("hold", HoldCommand);
}

}  // namespace platform::aygshell
