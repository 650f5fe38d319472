// Injected taps and keys become the messages a window would get from the stylus and the
// keypad: taps go to the window under the stylus (or the capture), keys to the focus.
#include <array>
#include <atomic>
#include <cstdlib>

#include "platform/clock.h"
#include "user/desktop.h"
#include "user/focus.h"
#include "user/input_state.h"
#include "user/messages.h"
#include "user/scroll_bar.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// One flag for each virtual-key code from 0 to 255, shared by all threads. They are atomics so
// that key-state queries need no desktop mutex.
std::array<std::atomic<bool>, 256>& KeyStates() {
    static std::array<std::atomic<bool>, 256> states{};
    return states;
}

// Records the previous tap for double-tap detection. InjectPointer writes it under the desktop
// mutex.
struct PointerState {
    bool down = false;
    HWND lastDownWindow = nullptr;
    std::uint32_t lastDownTick = 0;
    POINT lastDownPoint{};
    bool lastDownCounts = false;  // false after a double tap, so a third tap starts afresh
};

PointerState& Pointer() {
    static PointerState state;
    return state;
}

// Offsets are packed as WORDs, so a point left of or above the client area wraps: -3 becomes
// 0xFFFD, which GET_X_LPARAM sign-extends back to -3.
LPARAM ClientPointParam(Window* window, POINT screen) {
    const POINT origin = ClientOriginOnScreenLocked(window);
    return MAKELPARAM(static_cast<WORD>(screen.x - origin.x),
                      static_cast<WORD>(screen.y - origin.y));
}

// A double tap needs all of these: the previous tap counted, it was on the same window, the class
// has CS_DBLCLKS, and it came within GetDoubleClickTime milliseconds. The unsigned subtraction
// stays correct when the tick counter wraps.
bool IsDoubleTapLocked(Window* window, POINT screen, std::uint32_t now) {
    const PointerState& pointer = Pointer();
    if (!pointer.lastDownCounts || pointer.lastDownWindow != window->handle ||
        !(window->windowClass->style & CS_DBLCLKS) ||
        now - pointer.lastDownTick > GetDoubleClickTime()) {
        return false;
    }
    // Each axis may move at most half of the double-click metric. With SM_CXDOUBLECLK at 4, up to
    // 2 pixels still counts.
    return std::abs(screen.x - pointer.lastDownPoint.x) * 2 <= GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(screen.y - pointer.lastDownPoint.y) * 2 <= GetSystemMetrics(SM_CYDOUBLECLK);
}

// Keys go to the focus, or to the active window when nothing has the focus, or nowhere when both
// are null.
HWND KeyTargetLocked() {
    const Desktop& desktop = TheDesktop();
    return desktop.focus ? desktop.focus : desktop.active;
}

// What a tap down does before its message: starts a scroll bar drag, or activates the
// tapped top-level window. Returns false when the tap is consumed.
bool PrepareDown(POINT screen) {
    HWND hwnd = nullptr;
    HWND activate = nullptr;
    POINT windowPoint{};
    {
        std::lock_guard lock(TheDesktop().mutex);
        // While something holds the capture there is no hit-testing and no activation, and the tap
        // goes on to the capture.
        if (TheDesktop().capture) {
            return true;
        }
        Window* window = WindowAtLocked(screen);
        if (!window) {
            return false;
        }
        Window* top = TopLevelOf(window);
        if (top->style & WS_DISABLED) {
            return false;  // a modal window owns the input
        }
        hwnd = window->handle;
        const POINT origin = WindowOriginOnScreenLocked(window);
        windowPoint = POINT{screen.x - origin.x, screen.y - origin.y};
        // An already active window is not activated again. WS_EX_NOACTIVATE windows get the tap
        // without being activated.
        if (TheDesktop().active != top->handle && !(top->exStyle & WS_EX_NOACTIVATE)) {
            activate = top->handle;
        }
    }
    if (activate) {
        ActivateWindow(activate, WA_CLICKACTIVE);
    }
    // A true result from HandleScrollBarPointer means a scroll bar took the tap, so no button
    // message is posted.
    return !HandleScrollBarPointer(hwnd, PointerAction::Down, windowPoint);
}

}  // namespace

// Codes outside 0–255 are reported as up.
bool IsKeyDown(int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256 &&
           KeyStates()[static_cast<std::size_t>(virtualKey)].load();
}

std::optional<char16_t> CharacterOfKey(UINT virtualKey, bool shift) {
    // The virtual-key codes for A–Z equal the uppercase ASCII letters, so without shift they are
    // lowered: 'Q' gives u'q'. Digits ignore shift.
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return static_cast<char16_t>(shift ? virtualKey : virtualKey - 'A' + 'a');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return static_cast<char16_t>(virtualKey);
    }
    switch (virtualKey) {
        case VK_SPACE:
            return u' ';
        case VK_RETURN:
            return u'\r';
        case VK_BACK:
            return u'\b';
        case VK_TAB:
            return u'\t';
        case VK_ESCAPE:
            return char16_t{0x1B};
        default:
            return std::nullopt;
    }
}

void InjectPointer(PointerAction action, POINT screen) {
    {
        std::lock_guard lock(TheDesktop().mutex);
        // The cursor is updated for every action, even one a scroll bar consumes, so GetCursorPos
        // follows the stylus.
        TheDesktop().cursor = screen;
    }
    // Moves and releases are offered first to a scroll bar drag that is in progress.
    if (action != PointerAction::Down && ContinueScrollBarPointer(action, screen)) {
        return;
    }
    if (action == PointerAction::Down && !PrepareDown(screen)) {
        return;
    }
    // The button state changes even when no window receives the message.
    KeyStates()[VK_LBUTTON] = action != PointerAction::Up;
    std::lock_guard lock(TheDesktop().mutex);
    Desktop& desktop = TheDesktop();
    // The capture wins over hit-testing, and its client origin is used even for points outside it.
    Window* target = desktop.capture ? FindWindowLocked(desktop.capture) : WindowAtLocked(screen);
    PointerState& pointer = Pointer();
    pointer.down = action != PointerAction::Up;
    // pointer.down is updated before this check, so a tap dropped by a disabled window still ends
    // the held state.
    if (!target || (TopLevelOf(target)->style & WS_DISABLED)) {
        return;
    }
    const LPARAM where = ClientPointParam(target, screen);
    switch (action) {
        case PointerAction::Down: {
            const std::uint32_t now = Clock::Get().TickMs();
            const bool doubleTap = IsDoubleTapLocked(target, screen, now);
            pointer.lastDownWindow = target->handle;
            pointer.lastDownTick = now;
            pointer.lastDownPoint = screen;
            // A double tap stops counting, so a third quick tap is a plain down, and a fourth can
            // pair with that third one.
            pointer.lastDownCounts = !doubleTap;
            PostWithPointLocked(target->handle, doubleTap ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN,
                                MK_LBUTTON, where, screen);
            break;
        }
        case PointerAction::Move:
            PostWithPointLocked(target->handle, WM_MOUSEMOVE, pointer.down ? MK_LBUTTON : 0, where,
                                screen);
            break;
        case PointerAction::Up:
            PostWithPointLocked(target->handle, WM_LBUTTONUP, 0, where, screen);
            break;
    }
}

// The filter is stored under the desktop mutex. InjectKey copies it out and calls it without the
// lock, so the filter may call back into these functions.
std::function<bool(UINT, bool)>& KeyFilter() {
    static std::function<bool(UINT, bool)> filter;
    return filter;
}

void SetKeyFilter(std::function<bool(UINT vk, bool down)> filter) {
    std::lock_guard lock(TheDesktop().mutex);
    KeyFilter() = std::move(filter);
}

void InjectKey(UINT vk, bool down) {
    std::function<bool(UINT, bool)> filter;
    {
        std::lock_guard lock(TheDesktop().mutex);
        filter = KeyFilter();
    }
    // A filter that returns true swallows the key completely, and the key state stays as it was.
    if (filter && filter(vk, down)) {
        return;
    }
    const std::size_t index = vk & 0xFF;
    // exchange returns the previous state, so a second down without an up sets bit 30, as with
    // auto-repeat.
    const bool wasDown = KeyStates()[index].exchange(down);
    std::lock_guard lock(TheDesktop().mutex);
    HWND target = KeyTargetLocked();
    if (!target) {
        return;
    }
    // Repeat count 1; bit 30: the key was down before; bit 31: it is being released.
    const auto flags =
        static_cast<std::uint32_t>(1) | (wasDown ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
    // Going through int32 sign-extends, so a key release with bit 31 set gives a negative LPARAM
    // on wider platforms as well.
    PostWithPointLocked(target, down ? WM_KEYDOWN : WM_KEYUP, vk,
                        static_cast<LPARAM>(static_cast<std::int32_t>(flags)), TheDesktop().cursor);
}

// Characters use the same target as keys, with a repeat count of 1 in lParam. With no focus and no
// active window they are dropped.
void InjectChar(char16_t ch) {
    std::lock_guard lock(TheDesktop().mutex);
    HWND target = KeyTargetLocked();
    if (target) {
        PostWithPointLocked(target, WM_CHAR, ch, 1, TheDesktop().cursor);
    }
}

}  // namespace platform::user

using namespace platform::user;

SHORT GetKeyState(int virtualKey) {
    // Only the high "down" bit is reported, with no toggle bit. GetAsyncKeyState gives the same
    // value.
    return IsKeyDown(virtualKey) ? static_cast<SHORT>(-0x8000) : SHORT{0};
}

SHORT GetAsyncKeyState(int virtualKey) {
    return GetKeyState(virtualKey);
}

BOOL GetCursorPos(LPPOINT point) {
    // A null pointer gives FALSE.
    if (!point) {
        return FALSE;
    }
    std::lock_guard lock(TheDesktop().mutex);
    *point = TheDesktop().cursor;
    return TRUE;
}
