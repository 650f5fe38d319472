// Creating and destroying windows, with the messages a window sees on the way.
#include <algorithm>

#include "user/focus.h"
#include "user/instance_service.h"
#include "user/messages.h"
#include "user/painting.h"
#include "user/system_parameters.h"
#include "user/zorder.h"
#include "win32/user.h"

using namespace platform::user;

namespace {

// With CW_USEDEFAULT as x, a top-level window starts at the work area's corner and a child at 0,0;
// y is ignored. With CW_USEDEFAULT as width, a top-level window takes the work area's size and a
// child gets 0x0. Negative sizes clamp to 0.
RECT InitialRect(bool topLevel, int x, int y, int width, int height) {
    if (topLevel && x == CW_USEDEFAULT) {
        const RECT work = WorkArea();
        x = work.left;
        y = work.top;
    } else if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        const RECT work = WorkArea();
        width = topLevel ? work.right - work.left : 0;
        height = topLevel ? work.bottom - work.top : 0;
    }
    return RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// Adds the window to the tables; nullptr when the class or the parent is unknown.
Window* AddWindowLocked(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                        const RECT& rect, HWND parentOrOwner, HMENU menu, HINSTANCE instance) {
    auto windowClass = FindClassLocked(className);
    if (!windowClass) {
        return nullptr;
    }
    Window* parent = nullptr;
    HWND owner = nullptr;
    // A child needs a live parent. A top-level window given a handle is owned by that handle's
    // top-level ancestor, so passing a child records its top-level window as owner.
    if (style & WS_CHILD) {
        parent = FindWindowLocked(parentOrOwner);
        if (!parent) {
            return nullptr;
        }
    } else if (parentOrOwner) {
        Window* ownerWindow = TopLevelOf(FindWindowLocked(parentOrOwner));
        if (!ownerWindow) {
            return nullptr;
        }
        owner = ownerWindow->handle;
    }
    auto window = std::make_shared<Window>();
    window->windowClass = windowClass;
    window->text = windowName ? windowName : u"";
    // WS_VISIBLE is held back so the creation messages reach a hidden window. CreateWindowExW
    // shows the window afterwards if the style asked for it.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->parent = parent;
    window->owner = owner;
    window->rect = rect;
    window->proc = windowClass->proc;
    // Only children keep the HMENU value, as their control id; top-level windows get id 0.
    window->id = parent ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->instance = instance;
    window->extra.resize(static_cast<std::size_t>(windowClass->windowExtra));
    window->threadId = CurrentQueueLocked()->threadId;  // the thread's queue exists from now
    // Only top-level windows get a surface of their own, at least 1x1 even when the rectangle is
    // empty.
    if (!parent) {
        window->surface = std::make_shared<platform::gdi::Surface>(
            std::max<LONG>(rect.right - rect.left, 1), std::max<LONG>(rect.bottom - rect.top, 1));
    }
    Window* added = window.get();
    added->handle = Windows().Add<HWND>(std::move(window));
    if (parent) {
        // Putting the new child first makes it the frontmost child.
        parent->children.insert(parent->children.begin(), added);
    } else {
        PlaceOnTopLocked(*added);
    }
    return added;
}

// Collects in pre-order, each parent before its descendants, which the destruction messages in
// DestroyWindow rely on.
void CollectSubtree(Window* window, std::vector<HWND>& preOrder) {
    preOrder.push_back(window->handle);
    for (Window* child : window->children) {
        CollectSubtree(child, preOrder);
    }
}

// Finds only windows owned directly by `owner`; DestroyWindow reaches deeper owned windows through
// its own recursion.
std::vector<HWND> OwnedWindowsLocked(HWND owner) {
    std::vector<HWND> owned;
    for (Window* top : TheDesktop().topLevel) {
        if (top->owner == owner) {
            owned.push_back(top->handle);
        }
    }
    return owned;
}

void RemoveWindowLocked(HWND hwnd) {
    Desktop& desktop = TheDesktop();
    Window* window = FindWindowLocked(hwnd);
    if (!window) {
        return;
    }
    // In DestroyWindow's reverse pre-order, each child has already erased itself from this list
    // before its parent gets here.
    if (window->parent) {
        std::erase(window->parent->children, window);
    } else {
        std::erase(desktop.topLevel, window);
    }
    for (Window* child : window->children) {
        child->parent = nullptr;  // children are removed right after their parent
    }
    // Timers and any focus, active or capture reference to the handle are dropped, so nothing
    // outlives the window.
    RemoveTimersOfWindowLocked(hwnd);
    if (desktop.focus == hwnd) {
        desktop.focus = nullptr;
    }
    if (desktop.active == hwnd) {
        desktop.active = nullptr;
    }
    if (desktop.capture == hwnd) {
        desktop.capture = nullptr;
    }
    Windows().Remove(hwnd);
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    HWND hwnd = nullptr;
    RECT rect{};
    {
        std::lock_guard lock(TheDesktop().mutex);
        rect = InitialRect(!(style & WS_CHILD), x, y, width, height);
        Window* window =
            AddWindowLocked(exStyle, className, windowName, style, rect, parent, menu, instance);
        if (!window) {
            return nullptr;
        }
        hwnd = window->handle;
    }
    // The fields follow CREATESTRUCTW's declared order, so height comes before width and y before
    // x.
    CREATESTRUCTW create{param,
                         instance,
                         menu,
                         parent,
                         static_cast<int>(rect.bottom - rect.top),
                         static_cast<int>(rect.right - rect.left),
                         static_cast<int>(rect.top),
                         static_cast<int>(rect.left),
                         static_cast<LONG>(style),
                         windowName,
                         className,
                         exStyle};
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // WM_NCCREATE returning 0, or WM_CREATE returning -1, aborts creation and destroys the window.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, createParam) ||
        SendMessageW(hwnd, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // A window procedure may destroy its own window while handling creation, so the handle is
    // checked again before each later step.
    if (!IsWindow(hwnd)) {
        return nullptr;
    }
    SIZE client{};
    POINT origin{};
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        const RECT clientRect = ClientRectLocked(window);
        client = SIZE{clientRect.right, clientRect.bottom};
        // The client origin is the window corner plus the border. For a child it is in the
        // parent's client coordinates; the framed test child gets (11,21).
        origin = POINT{window->rect.left + BorderWidthLocked(window),
                       window->rect.top + BorderWidthLocked(window)};
        window->clientSize = client;
        window->clientOrigin = origin;
        // The whole new window is marked for painting, so its first WM_PAINT covers all of it.
        InvalidateWholeLocked(*window);
    }
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    SendMessageW(hwnd, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
    if (!(style & WS_CHILD)) {
        // Runs only for top-level windows.
        EnsureInstanceService();
    }
    if ((style & WS_VISIBLE) && IsWindow(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
    }
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    std::vector<HWND> owned;
    std::vector<HWND> subtree;
    bool visible = false;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        // Refuses an unknown handle, a window already being destroyed (as when a handler calls
        // DestroyWindow again), and windows of another thread.
        if (!window || window->destroying || window->threadId != CurrentThreadId()) {
            return FALSE;
        }
        owned = OwnedWindowsLocked(hwnd);
        CollectSubtree(window, subtree);
        visible = (window->style & WS_VISIBLE) != 0;
    }
    // Owned windows are destroyed first, each with its whole subtree, before anything happens to
    // this window.
    for (HWND ownedWindow : owned) {
        DestroyWindow(ownedWindow);
    }
    {
        std::lock_guard lock(TheDesktop().mutex);
        for (HWND member : subtree) {
            if (Window* window = FindWindowLocked(member)) {
                // Every member is flagged before any message goes out, so a DestroyWindow on any
                // of them from inside a handler returns FALSE.
                window->destroying = true;
            }
        }
    }
    if (visible) {
        // A visible window is hidden before the destruction messages are sent.
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    LoseFocusAndCaptureWithin(hwnd);
    // Parents hear of their destruction before their children...
    for (HWND member : subtree) {
        SendMessageW(member, WM_DESTROY, 0, 0);
    }
    // ...and their final message after them.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SendMessageW(*it, WM_NCDESTROY, 0, 0);
        std::lock_guard lock(TheDesktop().mutex);
        // Each window leaves the tables right after its WM_NCDESTROY. The lock is taken per
        // window, so handlers never run while it is held.
        RemoveWindowLocked(*it);
    }
    std::lock_guard lock(TheDesktop().mutex);
    // Marks the screen for repainting once the whole subtree is gone.
    MarkScreenDirtyLocked();
    return TRUE;
}
