// What tests see of the window system beyond the Win32 calls: the window tree, the open
// message box, the idle hook of the user-interface thread, pumping and injected input.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

enum class PointerAction { Down, Move, Up };
void InjectPointer(PointerAction action, POINT screen);  // taps: WM_LBUTTONDOWN/MOVE/UP
void InjectKey(UINT vk, bool down);                      // WM_KEYDOWN/UP to the focus window

// Called by GetMessageW/modal loops of the UI thread when it has nothing to do. Returns
// true if it did something (check the queue again); false lets the thread block until a
// message is posted or the next timer is due.
void SetIdleHook(std::function<bool()> hook);
void PumpUntilIdle();  // dispatch everything ready now

struct MessageBoxSnapshot {
    HWND hwnd;
    std::u16string caption, text;
    UINT type;
};
std::optional<MessageBoxSnapshot> OpenMessageBox();
bool AnswerMessageBox(int buttonId);  // IDOK, IDYES, IDNO, IDCANCEL

}  // namespace platform::user

namespace platform::menu {

// The class of popup menus in the window tree.
inline constexpr char16_t kPopupMenuClass[] = u"#32768";

}  // namespace platform::menu
