/*
 * Runs a modal message loop with a message filter pushed for its duration. A quit message ends it
 * early and is posted again for the outer loop. WakeNestedLoop posts a WM_NULL thread message so a
 * blocked GetMessageW returns.
 */
#include "nested_loop.h"

#include "user/desktop.h"
#include "win32/user.h"

namespace platform::controls {

bool RunNestedLoop(const std::function<bool(MSG&)>& filter, const std::function<bool()>& finished) {
    user::PushMessageFilter(filter, finished);
    bool quit = false;
    while (!finished()) {
        MSG msg;
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            quit = true;
            break;
        }
        if (!user::FilterMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The filter is popped on both exits, whether the loop finished or a quit message arrived.
    user::PopMessageFilter();
    return !quit;
}

void WakeNestedLoop() {
    PostMessageW(nullptr, WM_NULL, 0, 0);
}

}  // namespace platform::controls
