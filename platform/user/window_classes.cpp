// Window classes, found by name without regard to ASCII case.
#include <algorithm>

#include "user/window_state.h"
#include "win32/user.h"

using namespace platform::user;

namespace {

// Turns a class name or atom into the lookup key. An unknown atom gives an empty key, which finds
// nothing because RegisterClassW refuses empty names.
std::u16string NameOf(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) {
        // An atom stands for the class registered under it.
        const ATOM atom = RESOURCE_ID(name);
        for (const auto& [folded, windowClass] : TheDesktop().classes) {
            if (windowClass->atom == atom) {
                return folded;
            }
        }
        return {};
    }
    return FoldClassName(name);
}

}  // namespace

namespace platform::user {

std::shared_ptr<const WindowClass> FindClassLocked(LPCWSTR name) {
    // A null name finds no class.
    if (!name) {
        return nullptr;
    }
    auto& classes = TheDesktop().classes;
    auto it = classes.find(NameOf(name));
    return it == classes.end() ? nullptr : it->second;
}

}  // namespace platform::user

ATOM RegisterClassW(const WNDCLASSW* wndClass) {
    // Refuses a missing name, an atom given as the name, an empty name, and negative extra byte
    // counts.
    if (!wndClass || !wndClass->lpszClassName || IS_INTRESOURCE(wndClass->lpszClassName) ||
        wndClass->lpszClassName[0] == 0 || wndClass->cbWndExtra < 0 || wndClass->cbClsExtra < 0) {
        return 0;
    }
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    const std::u16string folded = FoldClassName(wndClass->lpszClassName);
    // The window system outlives a program run in-process (tests start the program again
    // and again), and a program registers its classes at every start: registering a
    // class again with the same procedure renews it under its atom. Another procedure
    // under a taken name fails, as on the device.
    auto existing = desktop.classes.find(folded);
    if (existing != desktop.classes.end() && existing->second->proc != wndClass->lpfnWndProc) {
        return 0;
    }
    auto created = std::make_shared<WindowClass>();
    // The spelling from the first registration is kept, so "ONCE ONLY" after "Once Only" still
    // reports "Once Only".
    created->name = existing != desktop.classes.end() ? existing->second->name
                                                      : std::u16string(wndClass->lpszClassName);
    created->style = wndClass->style;
    created->proc = wndClass->lpfnWndProc;
    created->classExtra = wndClass->cbClsExtra;
    created->windowExtra = wndClass->cbWndExtra;
    created->instance = wndClass->hInstance;
    created->icon = wndClass->hIcon;
    created->cursor = wndClass->hCursor;
    created->background = wndClass->hbrBackground;
    // A renewed class keeps its atom; new names draw the next atom from the desktop counter.
    created->atom = existing != desktop.classes.end() ? existing->second->atom : desktop.nextAtom++;
    // The table entry is replaced by a new object. Windows created earlier hold their own
    // shared_ptr to the object they were created with.
    desktop.classes[folded] = created;
    return created->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    Desktop& desktop = TheDesktop();
    std::lock_guard lock(desktop.mutex);
    auto windowClass = FindClassLocked(className);
    if (!windowClass) {
        return FALSE;
    }
    // A class cannot be removed while any window refers to this class object.
    const bool inUse =
        Windows().AnyOf([&](const Window& window) { return window.windowClass == windowClass; });
    if (inUse) {
        return FALSE;
    }
    // Removes by the folded stored name, so an atom or any case of the name unregisters the same
    // entry.
    desktop.classes.erase(FoldClassName(windowClass->name));
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW wndClass) {
    std::lock_guard lock(TheDesktop().mutex);
    auto found = FindClassLocked(className);
    if (!found || !wndClass) {
        return FALSE;
    }
    *wndClass = WNDCLASSW{found->style,    found->proc, found->classExtra, found->windowExtra,
                          found->instance, found->icon, found->cursor,     found->background,
                          nullptr,         className};
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR className, int maxCount) {
    std::lock_guard lock(TheDesktop().mutex);
    Window* window = FindWindowLocked(hwnd);
    if (!window || !className || maxCount <= 0) {
        return 0;
    }
    const std::u16string& name = window->windowClass->name;
    // Copies at most maxCount-1 characters and always terminates; the result does not count the
    // terminator. "Once Only" into 5 slots gives "Once" and 4.
    const int count = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.begin(), count, className);
    className[count] = 0;
    return count;
}
