// FindWindowW: this process's top-level windows first, then those of another process on
// the same device root.
#include "user/instance_service.h"
#include "user/window_state.h"
#include "win32/user.h"

using namespace platform::user;

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    const bool byAtom = className && IS_INTRESOURCE(className);
    {
        std::lock_guard lock(TheDesktop().mutex);
        const auto atomClass = byAtom ? FindClassLocked(className) : nullptr;
        const std::u16string folded = className && !byAtom ? FoldClassName(className) : u"";
        for (Window* top : TheDesktop().topLevel) {
            if (top->destroying) {
                continue;
            }
            if (byAtom ? top->windowClass != atomClass
                       : className && FoldClassName(top->windowClass->name) != folded) {
                continue;
            }
            if (windowName && top->text != windowName) {
                continue;
            }
            return top->handle;
        }
    }
    // Atoms name classes of this process only.
    return byAtom ? nullptr : FindRemoteWindow(className, windowName);
}
