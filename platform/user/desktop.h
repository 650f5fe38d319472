// What the shell pieces, the screens and the automation driver see of the window system:
// the window tree, the composed screen, injected input and the idle hook.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win32/types.h"

namespace platform::user {

struct WindowSnapshot {
    HWND hwnd;
    std::u16string className;
    std::u16string text;
    RECT rect;  // screen coordinates
    bool visible;
    bool enabled;
    bool focused;
    std::vector<WindowSnapshot> children;  // z-order, topmost first
};
std::vector<WindowSnapshot> SnapshotTopLevel();  // z-order, topmost first

bool ScreenDirty();                        // something changed since the last compose
void ComposeScreen(gdi::Surface& screen);  // paints what is pending, then composes

enum class PointerAction { Down, Move, Up };
void InjectPointer(PointerAction action, POINT screen);  // taps: WM_LBUTTONDOWN/MOVE/UP
void InjectKey(UINT vk, bool down);                      // WM_KEYDOWN/UP to the focus window
void InjectChar(char16_t ch);                            // WM_CHAR to the focus window
// Keys the shell handles before the focus window sees them (the soft keys and Back of the
// menu bar): a filter that returns true has taken the key. Called on the injecting thread.
void SetKeyFilter(std::function<bool(UINT vk, bool down)> filter);

// Called by GetMessageW/modal loops of the UI thread when it has nothing to do. Returns
// true if it did something (check the queue again); false lets the thread block until a
// message is posted or the next timer is due.
void SetIdleHook(std::function<bool()> hook);
void PumpUntilIdle();  // dispatch everything ready now
// Nested modal loops (popup menus, dialogs, drop-down lists) see the messages pumped while
// they run, also those PumpUntilIdle dispatches: the innermost filter gets each message
// first and returns true when it took it (it is then not dispatched). Once the innermost
// loop is finished, PumpUntilIdle stops, so that the loop can see it and end.
void PushMessageFilter(std::function<bool(MSG&)> filter, std::function<bool()> finished);
void PopMessageFilter();
bool FilterMessage(MSG& msg);
std::optional<std::uint32_t> NextTimerDueTick();  // for stepping a virtual clock

struct MessageBoxSnapshot {
    HWND hwnd;
    std::u16string caption, text;
    UINT type;
};
std::optional<MessageBoxSnapshot> OpenMessageBox();
bool AnswerMessageBox(int buttonId);  // IDOK, IDYES, IDNO, IDCANCEL

}  // namespace platform::user
