#include "soft_keys.h"

#include <utility>

#include "aygshell/menu_bar.h"
#include "dialog/combo_list.h"
#include "user/desktop.h"
#include "win32/aygshell.h"
#include "win32/user.h"

namespace platform::aygshell {

namespace {

int SlotOfKey(UINT vk) {
    return vk == VK_TSOFT1 ? 0 : vk == VK_TSOFT2 ? 1 : -1;
}

WPARAM HotKeyId(UINT vk) {
    return vk == VK_TSOFT1 ? 0 : vk == VK_TSOFT2 ? 1 : kBackHotKeyId;
}

// Back pressed while a drop-down list is open belongs to the list, which it closes; the
// release of that press follows it there.
bool BackBelongsToOpenList(UINT vk, bool down) {
    static bool pressedOverList = false;
    if (vk != static_cast<UINT>(VK_TBACK)) {
        return false;
    }
    if (down) {
        pressedOverList = dialog::ComboListOpen();
        return pressedOverList;
    }
    return std::exchange(pressedOverList, false);
}

// True when the bar took the key. An overridden key with SHMBOF_NOTIFY reaches the bar's
// owner as WM_HOTKEY; SHMBOF_NODEFAULT drops the bar's own handling.
bool FilterKey(UINT vk, bool down) {
    if (BackBelongsToOpenList(vk, down)) {
        return false;
    }
    if (vk != static_cast<UINT>(VK_TSOFT1) && vk != static_cast<UINT>(VK_TSOFT2) &&
        vk != static_cast<UINT>(VK_TBACK)) {
        return false;
    }
    HWND bar = ActiveMenuBar();
    const MenuBarState* state = bar != nullptr ? FindMenuBarState(bar) : nullptr;
    if (state == nullptr) {
        return false;
    }
    WORD bits = 0;
    if (auto it = state->keyOverrides.find(vk); it != state->keyOverrides.end()) {
        bits = it->second;
    }
    if (bits & SHMBOF_NOTIFY) {
        PostMessageW(state->owner, WM_HOTKEY, HotKeyId(vk),
                     MAKELPARAM(down ? 0 : MOD_KEYUP, static_cast<WORD>(vk)));
    }
    if (bits & SHMBOF_NODEFAULT) {
        return true;
    }
    const int slot = SlotOfKey(vk);
    if (slot < 0) {
        // Back without an override goes on to the focus window (a dialog cancels).
        return (bits & SHMBOF_NOTIFY) != 0;
    }
    if (down) {
        PostMessageW(bar, kMsgSoftKey, static_cast<WPARAM>(slot), 1);
    }
    return true;
}

}  // namespace

void InstallSoftKeyFilter() {
    static const bool installed = [] {
        user::SetKeyFilter(FilterKey);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::aygshell
