/*
 * Starts the program. It records the instance, loads the window title and class name from string
 * resources 1 and 2, and first looks for a window with that same class and title: when one exists,
 * the start hands over to it and ends with 0. Otherwise it registers the class, creates and shows
 * the main window, records it in the globals and adds the tray icon. Then it runs the message
 * loop, whose quit code becomes the exit status.
 */
#include "win_main.h"

#include "app_globals.h"
#include "main_window.h"
#include "tray_icon.h"

namespace {

// Buffer length in WCHARs for each resource string; LoadStringW cuts a longer string to fit and
// still ends it with a terminator.
constexpr int kMaxResourceText = 100;
constexpr UINT kTitleStringId = 1;
constexpr UINT kClassStringId = 2;

int RunMessageLoop() {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on error, so testing for a positive result ends the
    // loop on either.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // For WM_QUIT, wParam carries the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    nuv::Globals().instance = instance;

    WCHAR title[kMaxResourceText] = {};
    WCHAR className[kMaxResourceText] = {};
    LoadStringW(instance, kTitleStringId, title, kMaxResourceText);
    LoadStringW(instance, kClassStringId, className, kMaxResourceText);

    // A second start hands over to the running copy.
    if (HWND running = FindWindowW(className, title)) {
        // The running window goes through WithOwnedWindows, and whatever that returns is brought
        // to the front; this copy then exits 0, as a second start is expected to.
        SetForegroundWindow(nuv::WithOwnedWindows(running));
        return 0;
    }

    // Every failure to start also returns 0, the same status as a handover.
    if (!nuv::RegisterMainWindowClass(instance, className)) {
        return 0;
    }
    HWND window = CreateWindowExW(0, className, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 0;
    }
    // Recorded only once creation has succeeded, so the global never holds a null window.
    nuv::Globals().mainWindow = window;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    // The tray icon is added after the window is shown and painted, and before any message is
    // dispatched.
    nuv::AddTrayIcon(window);

    return RunMessageLoop();
}
