// What the shell pieces, the screens and the automation driver see of the window system:
// the window tree, the composed screen, injected input and the idle hook. The part tests use
// as well is platform/testing/window_system.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/surface.h"
#include "platform/testing/window_system.h"
#include "win32/types.h"

namespace platform::user {

bool ScreenDirty();  // something changed since the last compose
// Paints what is pending, then composes; returns what changed on `screen` as one rectangle
// (empty when nothing did).
RECT ComposeScreen(gdi::Surface& screen);

void InjectChar(char16_t ch);  // WM_CHAR to the focus window
// Keys the shell handles before the focus window sees them (the soft keys and Back of the
// menu bar): a filter that returns true has taken the key. Called on the injecting thread.
void SetKeyFilter(std::function<bool(UINT vk, bool down)> filter);

// Nested modal loops (popup menus, dialogs, drop-down lists) see the messages pumped while
// they run, also those PumpUntilIdle dispatches: the innermost filter gets each message
// first and returns true when it took it (it is then not dispatched). Once the innermost
// loop is finished, PumpUntilIdle stops, so that the loop can see it and end.
void PushMessageFilter(std::function<bool(MSG&)> filter, std::function<bool()> finished);
void PopMessageFilter();
bool FilterMessage(MSG& msg);
std::optional<std::uint32_t> NextTimerDueTick();  // for stepping a virtual clock
// For a thread that waits for its input elsewhere (the screen's) instead of on its queue:
// `listener` is told, on whichever thread, each time its queue may have become ready.
// Called with the window system locked: it must only wake the waiting thread.
void SetWakeListener(std::function<void()> listener);

}  // namespace platform::user
