// Keyboard focus, activation, the foreground window and the mouse capture. The handheld
// has one desktop and one input state, so they are process-wide.
#include "user/focus.h"

#include "user/instance_service.h"
#include "user/messages.h"
#include "user/painting.h"
#include "user/zorder.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Walks the parent chain from hwnd upward, starting with hwnd itself, so a window counts as within
// itself. A handle with no window gives false. The caller holds the desktop mutex.
bool IsWithinLocked(HWND hwnd, HWND ancestor) {
    for (Window* window = FindWindowLocked(hwnd); window; window = window->parent) {
        if (window->handle == ancestor) {
            return true;
        }
    }
    return false;
}

// Only a top-level window (no parent) that is visible, enabled and not WS_EX_NOACTIVATE can take
// the activation. Null gives false, so callers can pass a lookup result straight in.
bool CanActivateLocked(const Window* window) {
    return window && !window->parent && (window->style & WS_VISIBLE) &&
           !(window->style & WS_DISABLED) && !(window->exStyle & WS_EX_NOACTIVATE);
}

// The highest visible, enabled window owned (directly or not) by `owner`, or `owner`.
HWND TopOwnedLocked(HWND owner) {
    // The walk stops at the first match in topLevel order. For example, with A owning B and B
    // owning C, passing A returns C if C comes before B in the list, because C's owner chain C, B,
    // A reaches A.
    for (Window* top : TheDesktop().topLevel) {
        if (!CanActivateLocked(top)) {
            continue;
        }
        // Follows owners, not parents. The chain ends at a null owner or at a handle that has no
        // window.
        for (HWND up = top->owner; up;) {
            if (up == owner) {
                return top->handle;
            }
            Window* next = FindWindowLocked(up);
            up = next ? next->owner : nullptr;
        }
    }
    return owner;
}

// Focus changes under the lock, but the messages go out only after the lock is released, because
// the receiving procedures may call functions here that take the same mutex.
void SwitchFocus(HWND to) {
    HWND from = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        from = TheDesktop().focus;
        // Setting the same focus again sends nothing. Otherwise the old window gets WM_KILLFOCUS,
        // naming the new one, before the new window gets WM_SETFOCUS, naming the old one.
        if (from == to) {
            return;
        }
        TheDesktop().focus = to;
    }
    if (from) {
        SendMessageW(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    }
    if (to) {
        SendMessageW(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    }
}

}  // namespace

void ActivateWindow(HWND hwnd, WORD how) {
    HWND previous = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Desktop& desktop = TheDesktop();
        Window* window = FindWindowLocked(hwnd);
        // A non-null handle with no window changes nothing. A null hwnd goes on and deactivates
        // everything.
        if (hwnd && !window) {
            return;
        }
        if (window) {
            // The raise happens before the same-window check, so activating the already active
            // window still brings it to the top.
            PlaceOnTopLocked(*window);
        }
        previous = desktop.active;
        if (previous == hwnd) {
            return;
        }
        desktop.active = hwnd;
        MarkScreenDirtyLocked();
    }
    // The old window is told first, and gets the new one in lParam.
    if (previous) {
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                     reinterpret_cast<LPARAM>(hwnd));
    }
    // Deactivating to no window also takes the focus away.
    if (!hwnd) {
        SwitchFocus(nullptr);
        return;
    }
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
    // WM_ACTIVATE handlers may already have moved the focus, for example into a child, or
    // activated another window, so the state is read again under the lock.
    bool focusInside = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        focusInside = TheDesktop().active == hwnd && IsWithinLocked(TheDesktop().focus, hwnd);
        if (TheDesktop().active != hwnd) {
            return;  // the activation was taken elsewhere while it was announced
        }
    }
    // Focus goes to the top-level window only when it is not already inside it, so a child that a
    // handler focused keeps the focus.
    if (!focusInside) {
        SwitchFocus(hwnd);
    }
}

// The owner of the hidden window is preferred. Otherwise the first activatable window in topLevel
// order that is not being destroyed is chosen. If there is none, next stays null and
// ActivateWindow(nullptr) deactivates and clears the focus.
void ActivateNextIfActive(HWND hidden) {
    HWND next = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Desktop& desktop = TheDesktop();
        if (desktop.active != hidden) {
            return;
        }
        Window* hiddenWindow = FindWindowLocked(hidden);
        HWND owner = hiddenWindow ? hiddenWindow->owner : nullptr;
        Window* ownerWindow = FindWindowLocked(owner);
        if (CanActivateLocked(ownerWindow)) {
            next = owner;
        } else {
            for (Window* top : desktop.topLevel) {
                if (top->handle != hidden && !top->destroying && CanActivateLocked(top)) {
                    next = top->handle;
                    break;
                }
            }
        }
    }
    ActivateWindow(next, WA_ACTIVE);
}

// Both values are cleared under the lock. Then the capture is told before the focus, with no
// successor named, because nothing takes over.
void LoseFocusAndCaptureWithin(HWND hwnd) {
    HWND lostFocus = nullptr;
    HWND lostCapture = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Desktop& desktop = TheDesktop();
        if (desktop.focus && IsWithinLocked(desktop.focus, hwnd)) {
            lostFocus = desktop.focus;
            desktop.focus = nullptr;
        }
        if (desktop.capture && IsWithinLocked(desktop.capture, hwnd)) {
            lostCapture = desktop.capture;
            desktop.capture = nullptr;
        }
    }
    if (lostCapture) {
        SendMessageW(lostCapture, WM_CAPTURECHANGED, 0, 0);
    }
    if (lostFocus) {
        SendMessageW(lostFocus, WM_KILLFOCUS, 0, 0);
    }
}

}  // namespace platform::user

using namespace platform::user;

// Returns the previous focus. A handle with no window returns null and changes nothing. When the
// window's top-level window is not active, it is activated first, which may briefly give the
// top-level window the focus before SwitchFocus moves it to hwnd.
HWND SetFocus(HWND hwnd) {
    HWND previous = GetFocus();
    if (!hwnd) {
        SwitchFocus(nullptr);
        return previous;
    }
    HWND top = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return nullptr;
        }
        top = TopLevelOf(window)->handle;
        if (TheDesktop().active == top) {
            top = nullptr;
        }
    }
    if (top) {
        ActivateWindow(top, WA_ACTIVE);
    }
    SwitchFocus(hwnd);
    return previous;
}

HWND GetFocus() {
    std::lock_guard lock(TheDesktop().mutex);
    return TheDesktop().focus;
}

// Child windows are refused with null. A null hwnd deactivates and still returns the previous
// active window.
HWND SetActiveWindow(HWND hwnd) {
    HWND previous = GetActiveWindow();
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (hwnd && (!window || window->parent)) {
            return nullptr;
        }
    }
    ActivateWindow(hwnd, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow() {
    std::lock_guard lock(TheDesktop().mutex);
    return TheDesktop().active;
}

BOOL SetForegroundWindow(HWND hwnd) {
    // The lowest bit of the handle value is a flag, not part of the handle: value 4097 means
    // target 4096 with its owned windows.
    const auto value = reinterpret_cast<std::uintptr_t>(hwnd);
    const bool withOwned = (value & 1) != 0;
    HWND target = reinterpret_cast<HWND>(value & ~static_cast<std::uintptr_t>(1));
    // Handles that stand for another process's window are forwarded to the process that serves
    // them, and its answer decides the result.
    if (IsRemoteWindow(target)) {
        return RequestRemoteForeground(target, withOwned) ? TRUE : FALSE;
    }
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(target);
        if (!window || window->parent) {
            return FALSE;
        }
        if (withOwned) {
            // The owner is raised first. Activation then goes to its highest activatable owned
            // window, which ActivateWindow raises above the owner.
            PlaceOnTopLocked(*window);
            target = TopOwnedLocked(target);
        }
    }
    ActivateWindow(target, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() {
    // With one desktop, the foreground window is simply the active window.
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
    HWND previous = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        // A handle with no window returns null and leaves the capture unchanged.
        if (!FindWindowLocked(hwnd)) {
            return nullptr;
        }
        previous = TheDesktop().capture;
        TheDesktop().capture = hwnd;
    }
    // Setting the same capture again sends no WM_CAPTURECHANGED. Otherwise the old holder learns
    // the new one through lParam.
    if (previous && previous != hwnd) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    }
    return previous;
}

// Returns TRUE even when nothing held the capture.
BOOL ReleaseCapture() {
    HWND previous = nullptr;
    {
        std::lock_guard lock(TheDesktop().mutex);
        previous = TheDesktop().capture;
        TheDesktop().capture = nullptr;
    }
    if (previous) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() {
    std::lock_guard lock(TheDesktop().mutex);
    return TheDesktop().capture;
}
