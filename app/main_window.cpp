/*
 * Registers the main window's class and handles the two messages it treats itself: a press on the
 * tray icon brings the window and the windows it owns to the front, and destroying the window
 * removes the tray icon and ends the message loop. Every other message goes to the default window
 * procedure.
 */
#include "main_window.h"

#include "app_messages.h"
#include "tray_icon.h"
#include "win32/windows.h"

namespace nuv {

namespace {

// Resource id of the icon that RegisterMainWindowClass loads as the class icon.
constexpr UINT kProgramIconId = 130;

}  // namespace

HWND WithOwnedWindows(HWND window) {
    return reinterpret_cast<HWND>(reinterpret_cast<UINT_PTR>(window) | 1);
}

bool RegisterMainWindowClass(HINSTANCE instance, LPCWSTR className) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kProgramIconId));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass) != 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // lParam carries the mouse message on the tray icon, and only a press acts on it.
        case MSG_TRAY_ICON:
            if (static_cast<UINT>(lParam) == WM_LBUTTONDOWN) {
                SetForegroundWindow(WithOwnedWindows(window));
            }
            return 0;
        case WM_DESTROY:
            DeleteTrayIcon(window);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace nuv
