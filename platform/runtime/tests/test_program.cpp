/*
 * Implements the test program. Entry resets the shared records, registers and shows one window,
 * adds a notification icon and runs a standard message loop until WM_QUIT. WindowProc records icon
 * callbacks, asks a yes/no question on a button release, plays kChime on Enter, and on destruction
 * removes the icon and posts the quit. Record, TrayCallbacks and Resources hand out function-local
 * statics that the tests read after or during a run.
 */
#include "test_program.h"

#include "win32/windows.h"

namespace platform::runtime::test_program {

namespace {

// Serves as both the notification icon's uID and the resource id of its icon group.
constexpr UINT kIconId = 1;
constexpr char16_t kClassName[] = u"Tester";

// Only the window and id are filled in, which is all NIM_DELETE needs; NIM_ADD adds the flags, the
// callback message and the icon.
NOTIFYICONDATAW IconData(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = kIconId;
    return data;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kTrayMessage:
            TrayCallbacks().Received(window, message, wParam, lParam);
            return 0;
        // MessageBoxW runs until the user answers, and its result is kept for the tests.
        case WM_LBUTTONUP:
            Record().answer = MessageBoxW(window, u"Really?", u"Tester", MB_YESNO);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                PlaySoundW(kChime, nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
            }
            return 0;
        // The icon is removed while the window still exists, then quit code 0 ends Entry's loop.
        case WM_DESTROY: {
            NOTIFYICONDATAW data = IconData(window);
            Shell_NotifyIconW(NIM_DELETE, &data);
            PostQuitMessage(0);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

Seen& Record() {
    static Seen seen;
    return seen;
}

message_sequence::Recorder& TrayCallbacks() {
    static message_sequence::Recorder callbacks;
    return callbacks;
}

const ResourceModule& Resources() {
    static const ResourceModule resources = [] {
        ResourceModule module;
        // A single colour over all 256 pixels of the 16-by-16 image lets a test find the icon on
        // screen.
        module.iconGroups[kIconId] = {Image{16, 16, std::vector<std::uint32_t>(256, 0xFF00A000)}};
        return module;
    }();
    return resources;
}

int Entry(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    // Reset on each start so that a test sees only this run's answer, loop state and callbacks.
    Record() = Seen{};
    TrayCallbacks().Clear();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kClassName;
    // Registration fails while the class is still registered, which is why Entry unregisters it
    // before returning.
    if (RegisterClassW(&windowClass) == 0) {
        return 1;
    }
    HWND window =
        CreateWindowExW(0, kClassName, kClassName, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    NOTIFYICONDATAW data = IconData(window);
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    Shell_NotifyIconW(NIM_ADD, &data);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on error; either one ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Record().loopEnded = true;
    UnregisterClassW(kClassName, instance);
    // After WM_QUIT, wParam holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace platform::runtime::test_program
