// Internal entry points of the message machinery shared by the other parts of the module.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "user/window_state.h"

namespace platform::user {

// Calls the window's procedure on this thread (the window must belong to it).
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Posts to the window's thread with an explicit time and cursor position (input).
bool PostWithPointLocked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT point);

// Messages made when the queue is empty (desktop mutex held).
HWND FindWindowNeedingPaintLocked(DWORD threadId, HWND filter);
std::optional<MSG> TakeDueTimerLocked(DWORD threadId, HWND filter, bool remove);
std::optional<std::uint32_t> NextDueTickLocked(DWORD threadId);
void RemoveTimersOfWindowLocked(HWND hwnd);
// Whether `proc` is the procedure of the live timer (hwnd, id) of this thread.
bool IsTimerProcedureLocked(HWND hwnd, UINT_PTR id, TIMERPROC proc);

// Runs `task` on the thread that owns the window, the next time it looks at its queue.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task);

// Runs a nested message loop until `finished` says so or the quit message arrives (which
// is posted again for the outer loop). Used by modal windows.
void RunModalLoop(const std::function<bool()>& finished);

}  // namespace platform::user
