/*
 * One map keyed by dialog handle holds each dialog's state. AddDialogState creates the entry or
 * returns the existing one, and FindDialogState gives null when there is none. RemoveDialogState
 * frees the entry's owned font and its icons, then erases the entry.
 */
#include "dialog_state.h"

#include <unordered_map>

#include "win32/gdi.h"
#include "win32/user.h"

namespace platform::dialog {

namespace {

std::unordered_map<HWND, DialogState>& States() {
    // A function-local static, so the map is built on first use.
    static std::unordered_map<HWND, DialogState> states;
    return states;
}

}  // namespace

DialogState* FindDialogState(HWND dialog) {
    auto it = States().find(dialog);
    return it == States().end() ? nullptr : &it->second;
}

DialogState& AddDialogState(HWND dialog) {
    return States()[dialog];
}

void RemoveDialogState(HWND dialog) {
    auto it = States().find(dialog);
    if (it == States().end()) {
        return;
    }
    if (it->second.ownsFont) {
        DeleteObject(it->second.font);
    }
    for (HICON icon : it->second.icons) {
        DestroyIcon(icon);
    }
    States().erase(it);
}

}  // namespace platform::dialog
