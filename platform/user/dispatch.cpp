// Dispatching retrieved messages and turning key presses into characters.
#include "platform/clock.h"
#include "user/input_state.h"
#include "user/messages.h"
#include "user/painting.h"
#include "win32/user.h"

using namespace platform::user;

namespace {

LRESULT CallProcedure(WNDPROC proc, const MSG* msg) {
    return CallWindowProcW(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// A WM_PAINT whose handler never began painting is validated here, so that a window that
// ignores painting does not get WM_PAINT for ever.
LRESULT DispatchPaint(WNDPROC proc, const MSG* msg, unsigned beginPaintsBefore) {
    const LRESULT result = CallProcedure(proc, msg);
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(msg->hwnd);
    if (window && window->beginPaintCount == beginPaintsBefore) {
        ValidateAllLocked(*window);
    }
    return result;
}

}  // namespace

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) {
        return 0;
    }
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        // Only the procedure of a live timer is called: a posted WM_TIMER could carry any
        // address.
        auto* proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        {
            std::lock_guard lock(TheDesktop().mutex);
            if (!IsTimerProcedureLocked(msg->hwnd, msg->wParam, proc)) {
                return 0;
            }
        }
        proc(msg->hwnd, WM_TIMER, msg->wParam, platform::Clock::Get().TickMs());
        return 0;
    }
    if (!msg->hwnd) {
        return 0;
    }
    WNDPROC proc = nullptr;
    unsigned beginPaints = 0;
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(msg->hwnd);
        if (!window || window->threadId != CurrentThreadId()) {
            return 0;
        }
        proc = window->proc;
        beginPaints = window->beginPaintCount;
    }
    if (msg->message == WM_PAINT) {
        return DispatchPaint(proc, msg, beginPaints);
    }
    return CallProcedure(proc, msg);
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) {
        return FALSE;
    }
    const auto ch = CharacterOfKey(static_cast<UINT>(msg->wParam), IsKeyDown(VK_SHIFT));
    if (!ch) {
        return FALSE;
    }
    PostMessageW(msg->hwnd, WM_CHAR, *ch, msg->lParam);
    return TRUE;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
}
