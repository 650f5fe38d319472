// The window system's shared state: classes, windows, thread queues and timers, guarded by
// one mutex (the windows themselves live in the handle table of their kind). Window procedures are
// never called with the mutex held; code that calls them looks windows up again afterwards, since a
// procedure may destroy anything.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/handle_table.h"
#include "platform/surface.h"
#include "user/screen_damage.h"
#include "win32/types.h"

namespace platform::user {

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

struct ScrollState {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;

    bool operator==(const ScrollState&) const = default;
};

// What decides the pixels of a window's border and scroll bar, and where they lie.
struct FrameLook {
    std::uint64_t surface = 0;
    RECT placed{};   // the window on the surface
    RECT visible{};  // what its ancestors leave of it
    RECT client{};   // what they leave of its client area
    DWORD style = 0;
    int barWidth = 0;
    ScrollState scroll;

    bool operator==(const FrameLook& other) const;
};

struct PaintedClient {
    std::uint64_t surface = 0;
    RECT area{};  // visible client area on the surface
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;       // null for top-level windows
    HWND owner = nullptr;           // top-level windows only
    std::vector<Window*> children;  // z-order, topmost first
    RECT rect{};  // window rectangle in the parent's client coordinates (screen: top-level)
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::vector<std::byte> extra;
    DWORD threadId = 0;

    // Pending paint, client coordinates.
    bool hasUpdate = false;
    bool erasePending = false;
    bool frameDirty = false;  // border or scroll bar to be drawn again: MarkFrameDirtyLocked
    // The look of the frame as last drawn, while nothing else has drawn where it lies since:
    // drawing the same look again would change no pixel.
    std::optional<FrameLook> drawnFrame;
    // Where its client area lay on which surface when a paint of it all ended, while nothing
    // but its own paints has drawn there since.
    std::optional<PaintedClient> paintedClient;
    RECT update{};
    unsigned beginPaintCount = 0;  // lets dispatching tell whether WM_PAINT was answered

    std::shared_ptr<gdi::Surface> surface;  // top-level windows only
    ScrollState vscroll;
    bool destroying = false;
    SIZE clientSize{};     // as last reported by WM_SIZE
    POINT clientOrigin{};  // as last reported by WM_MOVE (parent client coordinates)
};

struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<struct ThreadQueue> sender;
};

struct ThreadQueue {
    DWORD threadId = 0;
    bool alive = true;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quitPending = false;
    int quitCode = 0;
    std::condition_variable wake;
    MSG lastMessage{};
    int sentDepth = 0;             // > 0 while a message from another thread is being handled
    std::uint64_t generation = 0;  // moves whenever something may have become ready
    std::deque<std::function<void()>> tasks;  // work other threads hand to this one
    std::function<void()> wakeListener;       // told too, for a thread waiting elsewhere
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    DWORD threadId = 0;
    UINT elapseMs = 0;
    std::uint32_t dueTick = 0;
    TIMERPROC proc = nullptr;
};

struct Desktop {
    std::mutex mutex;
    std::vector<Window*> topLevel;                                   // z-order, topmost first
    std::map<std::u16string, std::shared_ptr<WindowClass>> classes;  // by folded name
    ATOM nextAtom = 0xC000;
    std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    std::vector<Timer> timers;
    UINT_PTR nextThreadTimerId = 1;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    POINT cursor{};       // last pointer position, screen coordinates
    ScreenDamage damage;  // what the next compose must copy
    // Some window's frame may be left to draw; without, a pass to draw them need not look.
    bool framesToDraw = false;
};

// The process's one desktop (never destroyed, so late threads can still use it).
Desktop& TheDesktop();
// The live windows by handle. They are added and removed only with the desktop's mutex held,
// so a window found with it held stays while it is held.
HandleTable<Window>& Windows();

// Everything below expects TheDesktop().mutex to be held.
Window* FindWindowLocked(HWND hwnd);
Window* TopLevelOf(Window* window);
bool IsVisibleLocked(const Window* window);   // it and all its ancestors have WS_VISIBLE
RECT ClientRectLocked(const Window* window);  // client coordinates: (0, 0, width, height)
POINT ClientOriginOnScreenLocked(const Window* window);
POINT WindowOriginOnScreenLocked(const Window* window);
// Client area and window area of `window` in its top-level window's surface coordinates,
// clipped by its ancestors' client areas.
RECT VisibleClientOnSurfaceLocked(const Window* window);
RECT VisibleWindowOnSurfaceLocked(const Window* window);
POINT ClientOriginOnSurfaceLocked(const Window* window);
POINT WindowOriginOnSurfaceLocked(const Window* window);
// The window taps at `screen` go to: the deepest visible window there, disabled children
// passing their taps to their parent.
Window* WindowAtLocked(POINT screen);
// Frame thickness on each side (border) and the vertical scroll bar width.
int BorderWidthLocked(const Window* window);
int ScrollBarWidthLocked(const Window* window);
std::u16string FoldClassName(std::u16string_view name);
std::shared_ptr<const WindowClass> FindClassLocked(LPCWSTR name);  // a name or an atom

// The calling thread's queue, created on first use.
std::shared_ptr<ThreadQueue> CurrentQueueLocked();
std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId);
DWORD CurrentThreadId();
void SignalQueueLocked(ThreadQueue& queue);
void SignalThreadLocked(DWORD threadId);
void WakeAllQueuesLocked();

// Windows are painted in this order: parent first, then its children bottom to top.
std::vector<Window*> PaintOrderLocked(Window* topLevel);
// Calls `visit` with `window` and its descendants in paint order, without building the
// list, until `visit` returns false; false when it did. `visit` must not change the tree.
template <class Visit>
bool VisitPaintOrderLocked(Window* window, Visit& visit) {
    if (!visit(window)) {
        return false;
    }
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        if (!VisitPaintOrderLocked(*it, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::user
