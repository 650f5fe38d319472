/*
 * Keeps the window system's shared state reachable and works out where windows lie. It also
 * manages each thread's message queue from creation to teardown. The desktop is created on first
 * use and lives for the whole process. Windows are looked up by handle, and window rectangles are
 * turned into screen or surface coordinates by walking up the parent chain. Each thread's queue is
 * created on demand and kept in a thread-local holder. When the thread exits, the holder destroys
 * the thread's top-level windows, ends its pending sent messages, drops its timers and wakes every
 * queue. Functions ending in Locked expect the desktop mutex to be held.
 */
#include "user/window_state.h"

#include <algorithm>
#include <optional>

#include "gdi/rect_math.h"
#include "platform/clock.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// Removes a thread's queue and windows when the thread ends: messages still waiting for it are
// answered with 0 so that their senders do not wait for ever.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    // A thread that never asked for a queue has nothing to undo.
    ~QueueHolder() {
        if (!queue) {
            return;
        }
        Desktop& desktop = TheDesktop();
        // As on the device, a thread's windows end with it.
        std::vector<HWND> owned;
        {
            // Handles are gathered under the lock and destroyed after it is released, since window
            // procedures must not run with the mutex held.
            std::lock_guard lock(desktop.mutex);
            for (Window* top : desktop.topLevel) {
                if (top->threadId == queue->threadId) {
                    owned.push_back(top->handle);
                }
            }
        }
        for (HWND hwnd : owned) {
            DestroyWindow(hwnd);
        }
        // Each pending sent message is marked done and its sender's queue is signalled, so a
        // thread waiting on it wakes up.
        std::lock_guard lock(desktop.mutex);
        queue->alive = false;
        for (auto& sent : queue->sent) {
            sent->done = true;
            if (sent->sender) {
                SignalQueueLocked(*sent->sender);
            }
        }
        queue->sent.clear();
        std::erase_if(desktop.timers,
                      [this](const Timer& timer) { return timer.threadId == queue->threadId; });
        // Senders may still hold the queue through their shared_ptr after it leaves the map.
        desktop.queues.erase(queue->threadId);
        WakeAllQueuesLocked();
    }
};

// Its destructor runs as each thread exits.
thread_local QueueHolder tlsQueue;

}  // namespace

Desktop& TheDesktop() {
    // Static-local initialization runs once, even when threads race. The pointer is never deleted.
    static Desktop* desktop = [] {
        auto* created = new Desktop;
        // A virtual clock moved by another thread must wake threads waiting for timers.
        Clock::Get().OnTimeChanged([created] {
            // The clock callback takes the mutex itself before waking queues.
            std::lock_guard lock(created->mutex);
            WakeAllQueuesLocked();
        });
        return created;
    }();
    return *desktop;
}

HandleTable<Window>& Windows() {
    return HandleTable<Window>::Of();
}

Window* FindWindowLocked(HWND hwnd) {
    return Windows().Peek(hwnd);
}

// Null input gives null, and a top-level window returns itself.
Window* TopLevelOf(Window* window) {
    while (window && window->parent) {
        window = window->parent;
    }
    return window;
}

bool IsVisibleLocked(const Window* window) {
    // A null window leaves the loop at once and counts as visible.
    for (; window; window = window->parent) {
        if (!(window->style & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

int BorderWidthLocked(const Window* window) {
    return (window->style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0;
}

int ScrollBarWidthLocked(const Window* window) {
    return (window->style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
}

// For a bordered 100x50 window with a scroll bar, if SM_CXVSCROLL is 16, the client size is 82x48.
// Results never drop below 0.
RECT ClientRectLocked(const Window* window) {
    const int border = BorderWidthLocked(window);
    const LONG width =
        window->rect.right - window->rect.left - 2 * border - ScrollBarWidthLocked(window);
    const LONG height = window->rect.bottom - window->rect.top - 2 * border;
    return RECT{0, 0, std::max<LONG>(width, 0), std::max<LONG>(height, 0)};
}

// Recurses up to the top-level window, whose rect is already in screen coordinates. A child at
// (10,10) inside a bordered top-level window at (100,50) starts at (111,61).
POINT WindowOriginOnScreenLocked(const Window* window) {
    POINT origin{window->rect.left, window->rect.top};
    if (window->parent) {
        const POINT parentClient = ClientOriginOnScreenLocked(window->parent);
        origin.x += parentClient.x;
        origin.y += parentClient.y;
    }
    return origin;
}

POINT ClientOriginOnScreenLocked(const Window* window) {
    POINT origin = WindowOriginOnScreenLocked(window);
    const int border = BorderWidthLocked(window);
    return POINT{origin.x + border, origin.y + border};
}

namespace {

// Where a window lies on its top-level window's surface: its origin, and the intersection of
// its ancestors' client areas (none for a top-level window). Worked out in one pass up the
// tree, since each ancestor's place builds on its parent's.
struct SurfacePlace {
    POINT origin{};
    std::optional<RECT> ancestorClip;
};

SurfacePlace SurfacePlaceLocked(const Window* window) {
    const Window* parent = window->parent;
    if (!parent) {
        // Surface coordinates start at the top-level window's corner, so it sits at (0,0) with no
        // clip.
        return SurfacePlace{};
    }
    const SurfacePlace above = SurfacePlaceLocked(parent);
    const int border = BorderWidthLocked(parent);
    const POINT parentClient{above.origin.x + border, above.origin.y + border};
    // The parent's client area on the surface, intersected below with every higher ancestor's
    // clip.
    const RECT parentClientArea =
        gdi::Moved(ClientRectLocked(parent), parentClient.x, parentClient.y);
    return SurfacePlace{
        POINT{parentClient.x + window->rect.left, parentClient.y + window->rect.top},
        above.ancestorClip ? gdi::Intersection(parentClientArea, *above.ancestorClip)
                           : parentClientArea};
}

// A rectangle the window's size placed at its surface origin, cut by what its ancestors leave.
RECT VisibleWindowAt(const Window* window, const SurfacePlace& place) {
    const RECT area{place.origin.x, place.origin.y,
                    place.origin.x + window->rect.right - window->rect.left,
                    place.origin.y + window->rect.bottom - window->rect.top};
    return place.ancestorClip ? gdi::Intersection(area, *place.ancestorClip) : area;
}

}  // namespace

POINT WindowOriginOnSurfaceLocked(const Window* window) {
    return SurfacePlaceLocked(window).origin;
}

POINT ClientOriginOnSurfaceLocked(const Window* window) {
    const POINT origin = WindowOriginOnSurfaceLocked(window);
    const int border = BorderWidthLocked(window);
    return POINT{origin.x + border, origin.y + border};
}

RECT VisibleWindowOnSurfaceLocked(const Window* window) {
    return VisibleWindowAt(window, SurfacePlaceLocked(window));
}

RECT VisibleClientOnSurfaceLocked(const Window* window) {
    const SurfacePlace place = SurfacePlaceLocked(window);
    const int border = BorderWidthLocked(window);
    // The client rectangle moved onto the surface and cut to the window's own visible area.
    return gdi::Intersection(
        gdi::Moved(ClientRectLocked(window), place.origin.x + border, place.origin.y + border),
        VisibleWindowAt(window, place));
}

// Only ASCII A-Z are lowered; every other character stays as it is.
std::u16string FoldClassName(std::u16string_view name) {
    std::u16string folded(name);
    for (auto& ch : folded) {
        if (ch >= u'A' && ch <= u'Z') {
            ch = static_cast<char16_t>(ch - u'A' + u'a');
        }
    }
    return folded;
}

DWORD CurrentThreadId() {
    return GetCurrentThreadId();
}

std::shared_ptr<ThreadQueue> CurrentQueueLocked() {
    // The first call on a thread registers its queue with the desktop and with the thread-local
    // holder, so teardown happens when the thread exits.
    if (!tlsQueue.queue) {
        auto queue = std::make_shared<ThreadQueue>();
        queue->threadId = CurrentThreadId();
        TheDesktop().queues[queue->threadId] = queue;
        tlsQueue.queue = queue;
    }
    return tlsQueue.queue;
}

std::shared_ptr<ThreadQueue> QueueOfLocked(DWORD threadId) {
    auto& queues = TheDesktop().queues;
    auto it = queues.find(threadId);
    return it == queues.end() ? nullptr : it->second;
}

void SignalQueueLocked(ThreadQueue& queue) {
    // The generation is bumped before notifying, so a waiter comparing it with an earlier reading
    // can tell a signal arrived. The listener runs with the mutex still held.
    ++queue.generation;
    queue.wake.notify_all();
    if (queue.wakeListener) {
        queue.wakeListener();
    }
}

void SignalThreadLocked(DWORD threadId) {
    // An unknown thread id is ignored.
    if (auto queue = QueueOfLocked(threadId)) {
        SignalQueueLocked(*queue);
    }
}

void WakeAllQueuesLocked() {
    for (auto& [id, queue] : TheDesktop().queues) {
        SignalQueueLocked(*queue);
    }
}

std::vector<Window*> PaintOrderLocked(Window* topLevel) {
    std::vector<Window*> order;
    // The visitor always returns true, so the whole tree is collected.
    auto append = [&order](Window* window) {
        order.push_back(window);
        return true;
    };
    VisitPaintOrderLocked(topLevel, append);
    return order;
}

}  // namespace platform::user
