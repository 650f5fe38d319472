/*
 * Tracks the current cursor as one of three static records, whose addresses serve as handles.
 * SetCursor keeps only handles that name one of them. WaitCursorFrameLocked turns a wait cursor
 * into a spinner frame from the clock tick, and the compose reads it under the desktop mutex to
 * decide when to redraw the indicator.
 */
#include "user/cursors.h"

#include <mutex>

#include "platform/clock.h"
#include "user/window_state.h"
#include "win32/user.h"

namespace platform::user {

namespace {

struct Cursor {
    bool wait = false;
    int frameIntervalMs = 0;
};

Cursor gArrow{false, 0};
Cursor gWait{true, 125};
Cursor gAnimatedWait{true, 125};

HCURSOR HandleOf(Cursor& cursor) {
    return reinterpret_cast<HCURSOR>(&cursor);
}

Cursor* CursorOf(HCURSOR handle) {
    for (Cursor* cursor : {&gArrow, &gWait, &gAnimatedWait}) {
        if (HandleOf(*cursor) == handle) {
            return cursor;
        }
    }
    return nullptr;
}

HCURSOR gCurrent = nullptr;  // guarded by the desktop mutex

}  // namespace

std::optional<int> WaitCursorFrameLocked() {
    Cursor* cursor = CursorOf(gCurrent);
    if (!cursor || !cursor->wait) {
        return std::nullopt;
    }
    const std::uint32_t now = Clock::Get().TickMs();
    // At 125 ms per frame, tick 1000 gives 8 % 8 = 0 and tick 1130 gives 9 % 8 = 1. The interval
    // is not zero here: the arrow, the only record with 0, returns above, and LoadAnimatedCursor
    // refuses intervals below 1.
    return static_cast<int>((now / static_cast<std::uint32_t>(cursor->frameIntervalMs)) %
                            kWaitCursorFrames);
}

bool WaitCursorShown() {
    std::lock_guard lock(TheDesktop().mutex);
    return WaitCursorFrameLocked().has_value();
}

}  // namespace platform::user

using namespace platform::user;

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance || !IS_INTRESOURCE(name)) {
        return nullptr;  // the program carries no cursor resources
    }
    if (name == IDC_WAIT || name == IDC_APPSTARTING) {
        return HandleOf(gWait);
    }
    return HandleOf(gArrow);
}

HCURSOR LoadAnimatedCursor(HINSTANCE, DWORD, int frameCount, int frameIntervalMs) {
    if (frameCount <= 0 || frameIntervalMs <= 0) {
        return nullptr;
    }
    std::lock_guard lock(TheDesktop().mutex);
    // Each load rewrites the same record, so the latest interval holds for every handle it has
    // returned.
    gAnimatedWait.frameIntervalMs = frameIntervalMs;
    return HandleOf(gAnimatedWait);
}

HCURSOR SetCursor(HCURSOR cursor) {
    std::lock_guard lock(TheDesktop().mutex);
    HCURSOR previous = gCurrent;
    // The compose sees the wait indicator come, turn and go by its frame.
    gCurrent = cursor && CursorOf(cursor) ? cursor : nullptr;
    return previous;
}

HCURSOR GetCursor() {
    std::lock_guard lock(TheDesktop().mutex);
    return gCurrent;
}
