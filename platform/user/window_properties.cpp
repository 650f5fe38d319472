// A window's data, styles, text, relatives and enabled state.
#include <unistd.h>
#include <algorithm>
#include <cstring>

#include "user/focus.h"
#include "user/messages.h"
#include "user/painting.h"
#include "win32/kernel.h"
#include "win32/user.h"

using namespace platform::user;

namespace {

// Stands for the screen; it is never a real window.
const HWND kDesktopWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x8));

// The index is a byte offset into extra and must leave room for a whole LONG_PTR. With 16 extra
// bytes and an 8-byte LONG_PTR, 8 fits and 9 does not. The named GWL_ indexes are matched before
// this check is reached.
bool ExtraSlotFits(const Window& window, int index) {
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= window.extra.size();
}

HWND HandleOf(const Window* window) {
    return window ? window->handle : nullptr;
}

// Top-level windows are each other's siblings in desktop.topLevel. Either list runs topmost first.
const std::vector<Window*>& SiblingsOf(const Window& window) {
    return window.parent ? window.parent->children : TheDesktop().topLevel;
}

// Handles are copied so the callbacks can run after the lock is released.
std::vector<HWND> TopLevelHandlesLocked() {
    std::vector<HWND> handles;
    for (Window* top : TheDesktop().topLevel) {
        handles.push_back(top->handle);
    }
    return handles;
}

// Pre-order: each child comes before its own children, and children are taken topmost first.
void CollectDescendants(const Window& window, std::vector<HWND>& handles) {
    for (Window* child : window.children) {
        handles.push_back(child->handle);
        CollectDescendants(*child, handles);
    }
}

// Calls back for each window still there when its turn comes, until the callback says stop.
BOOL CallEachLiving(const std::vector<HWND>& handles, WNDENUMPROC callback, LPARAM lParam) {
    for (HWND hwnd : handles) {
        // IsWindow takes the lock itself, so no lock may be held here. A window destroyed by an
        // earlier callback is skipped.
        if (IsWindow(hwnd) && !callback(hwnd, lParam)) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

HWND GetDesktopWindow() {
    return kDesktopWindow;
}

// Named indexes read fields; any other index reads raw bytes from extra. On an unknown handle or a
// bad index, 0 comes back with the last error set.
LONG_PTR GetWindowLongW(HWND hwnd, int index) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (index) {
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(window->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(window->instance);
        case GWL_HWNDPARENT:
            // A child reports its parent and a top-level window its owner, the same as GetParent.
            return reinterpret_cast<LONG_PTR>(window->parent ? window->parent->handle
                                                             : window->owner);
        case GWL_ID:
            return window->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(window->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(window->exStyle);
        case GWL_USERDATA:
            return window->userData;
        default:
            break;
    }
    if (!ExtraSlotFits(*window, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    LONG_PTR value = 0;
    // memcpy copes with an offset that is not aligned for LONG_PTR.
    std::memcpy(&value, window->extra.data() + index, sizeof(value));
    return value;
}

// Returns the previous value, or 0 with the last error set on failure.
LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    LONG_PTR previous = 0;
    switch (index) {
        case GWL_WNDPROC:
            previous = reinterpret_cast<LONG_PTR>(window->proc);
            window->proc = reinterpret_cast<WNDPROC>(value);
            return previous;
        case GWL_HINSTANCE:
            previous = reinterpret_cast<LONG_PTR>(window->instance);
            window->instance = reinterpret_cast<HINSTANCE>(value);
            return previous;
        case GWL_HWNDPARENT:
            // The old owner is returned even for a child, but only a top-level window takes a new
            // one. Passing a child of window A makes A the owner; an unknown handle or the window
            // itself clears the owner.
            previous = reinterpret_cast<LONG_PTR>(window->owner);
            if (!window->parent) {
                Window* owner = TopLevelOf(FindWindowLocked(reinterpret_cast<HWND>(value)));
                window->owner = owner && owner != window ? owner->handle : nullptr;
            }
            return previous;
        case GWL_ID:
            // The swap moves the old id into previous before the new one is stored.
            std::swap(previous, window->id);
            window->id = value;
            return previous;
        case GWL_STYLE:
            previous = static_cast<LONG_PTR>(window->style);
            // Children keep being children: their parent link does not follow the style.
            window->style =
                (static_cast<DWORD>(value) & ~WS_CHILD) | (window->parent ? WS_CHILD : 0);
            // A style change repaints the window and marks the screen dirty; an exStyle change
            // does neither.
            InvalidateWholeLocked(*window);
            MarkScreenDirtyLocked();
            return previous;
        case GWL_EXSTYLE:
            previous = static_cast<LONG_PTR>(window->exStyle);
            window->exStyle = static_cast<DWORD>(value);
            return previous;
        case GWL_USERDATA:
            previous = window->userData;
            window->userData = value;
            return previous;
        default:
            break;
    }
    if (!ExtraSlotFits(*window, index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The old bytes are read before the new ones are written.
    std::memcpy(&previous, window->extra.data() + index, sizeof(previous));
    std::memcpy(window->extra.data() + index, &value, sizeof(value));
    return previous;
}

BOOL IsWindow(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    return FindWindowLocked(hwnd) ? TRUE : FALSE;
}

// The walk starts at hwnd's parent, so no window is its own child. Any ancestor counts, not just
// the direct parent, and an unknown hwnd gives FALSE.
BOOL IsChild(HWND parent, HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    for (Window* up = window ? window->parent : nullptr; up; up = up->parent) {
        if (up->handle == parent) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    // Hidden ancestors make the window invisible too.
    return window && IsVisibleLocked(window) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

// Returns TRUE when the window was disabled before the call.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
    bool wasDisabled = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window) {
            return FALSE;
        }
        wasDisabled = (window->style & WS_DISABLED) != 0;
        // No change means no repaint and no WM_ENABLE. For example, enable=TRUE on an enabled
        // window returns FALSE right here.
        if (wasDisabled == !enable) {
            return wasDisabled ? TRUE : FALSE;
        }
        window->style = enable ? (window->style & ~WS_DISABLED) : (window->style | WS_DISABLED);
        InvalidateWholeLocked(*window);
    }
    if (!enable) {
        // Focus and capture are dropped unlocked, before WM_ENABLE is sent.
        LoseFocusAndCaptureWithin(hwnd);
    }
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return 0;
    }
    if (processId) {
        *processId = static_cast<DWORD>(getpid());
    }
    return window->threadId;
}

HWND GetParent(HWND hwnd) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return nullptr;
    }
    return window->parent ? window->parent->handle : window->owner;
}

HWND SetParent(HWND child, HWND newParent) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(child);
    Window* parent = FindWindowLocked(newParent);
    if (!window || !window->parent || !parent || TopLevelOf(parent) != TopLevelOf(window)) {
        // Only moving a child within its top-level window's tree is supported: a window's
        // pixels live in its top-level window's surface.
        return nullptr;
    }
    // Refuses a new parent that is the window itself or one of its descendants, since that would
    // make a loop.
    for (Window* up = parent; up; up = up->parent) {
        if (up == window) {
            return nullptr;
        }
    }
    HWND previous = window->parent->handle;
    std::erase(window->parent->children, window);
    window->parent = parent;
    // Inserted at the front, which in children is the topmost place.
    parent->children.insert(parent->children.begin(), window);
    InvalidateWholeLocked(*TopLevelOf(window));
    return previous;
}

HWND GetWindow(HWND hwnd, UINT command) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return nullptr;
    }
    if (command == GW_CHILD) {
        // The first entry of children is the topmost child.
        return window->children.empty() ? nullptr : window->children.front()->handle;
    }
    if (command == GW_OWNER) {
        // Children have no owner.
        return window->parent ? nullptr : window->owner;
    }
    const auto& siblings = SiblingsOf(*window);
    auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
        // FIRST is the topmost sibling and LAST the bottommost. NEXT is the sibling below and PREV
        // the one above.
        case GW_HWNDFIRST:
            return HandleOf(siblings.front());
        case GW_HWNDLAST:
            return HandleOf(siblings.back());
        case GW_HWNDNEXT:
            return it + 1 < siblings.end() ? HandleOf(*(it + 1)) : nullptr;
        case GW_HWNDPREV:
            return it != siblings.begin() ? HandleOf(*(it - 1)) : nullptr;
        default:
            return nullptr;
    }
}

// Searches only direct children, topmost first, and returns the first whose id matches.
HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(dialog);
    if (!window) {
        return nullptr;
    }
    for (Window* child : window->children) {
        if (child->id == id) {
            return child->handle;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    // An unknown handle yields 0.
    return static_cast<int>(GetWindowLongW(hwnd, GWL_ID));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    // A missing item also yields 0, which looks the same as a handler that returned 0.
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

// Visits the top-level windows topmost first, as they stood when the copy was taken. Windows
// created by a callback are not visited.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    std::vector<HWND> handles;
    {
        std::lock_guard lock(TheDesktop().mutex);
        handles = TopLevelHandlesLocked();
    }
    return CallEachLiving(handles, callback, lParam);
}

// An unknown parent gives FALSE. Descendants at every depth are visited.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    std::vector<HWND> handles;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(parent);
        if (!window) {
            return FALSE;
        }
        CollectDescendants(*window, handles);
    }
    return CallEachLiving(handles, callback, lParam);
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    if (!IsWindow(hwnd)) {
        return FALSE;
    }
    // A nonzero reply from the handler counts as success.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount) {
    if (!text || maxCount <= 0) {
        return 0;
    }
    // The buffer is emptied first, so it holds an empty string even if the handler writes nothing.
    text[0] = 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
