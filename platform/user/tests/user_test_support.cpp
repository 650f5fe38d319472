/*
 * Shared helpers for the window tests. RecordingProc appends a fixed set of message kinds to one
 * process-wide log and passes every message on for default handling through that log. WindowTest
 * puts the clock on a fixed virtual start in SetUp. TearDown destroys the top-level windows,
 * releases capture, drops the idle hook, empties the queue, releases keys still held, empties the
 * queue again, clears the log and returns to the real clock. Settle pumps until idle and then
 * clears the log, so later expectations see only what the test itself caused.
 */
#include "user_test_support.h"

namespace user_test {

namespace {

// Only these kinds reach the log, so expected sequences list only them. WM_USER is matched
// exactly, so WM_USER + 1 is not logged.
bool Interesting(UINT message) {
    switch (message) {
        case WM_NCCREATE:
        case WM_CREATE:
        case WM_DESTROY:
        case WM_NCDESTROY:
        case WM_MOVE:
        case WM_SIZE:
        case WM_ACTIVATE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_SHOWWINDOW:
        case WM_WINDOWPOSCHANGING:
        case WM_WINDOWPOSCHANGED:
        case WM_CAPTURECHANGED:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_TIMER:
        case WM_VSCROLL:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_PAINT:
        case WM_ERASEBKGND:
        case WM_USER:
            return true;
        default:
            return false;
    }
}

}  // namespace

message_sequence::Recorder& Log() {
    static message_sequence::Recorder log;
    return log;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Interesting(message)) {
        Log().Received(hwnd, message, wParam, lParam);
    }
    // Default handling goes through the log, where entries such as WM_ERASEBKGND in the queue
    // tests carry the default-processing mark.
    return Log().DefWindowProc(hwnd, message, wParam, lParam);
}

LPCWSTR ProcClass(LPCWSTR name, WNDPROC proc, UINT style, HBRUSH background) {
    WNDCLASSW wc{};
    // Registers only when no class of that name exists, so calls repeated across tests succeed,
    // and a later call with a different procedure or brush has no effect. The name is returned so
    // it can be passed straight to a create call.
    if (!GetClassInfoW(nullptr, name, &wc)) {
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        RegisterClassW(&wc);
    }
    return name;
}

LPCWSTR RecorderClass(LPCWSTR name, UINT style, HBRUSH background) {
    return ProcClass(name, RecordingProc, style, background);
}

void FillThroughDC(HWND hwnd, const RECT& area, COLORREF color) {
    HDC hdc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}

void WindowTest::SetUp() {
    // A fixed virtual start makes timer due ticks and message times repeatable from test to test.
    platform::Clock::Get().UseVirtual(1'700'000'000'000);
    Settle();
}

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM lParam) {
    // Returns TRUE so enumeration visits every top-level window.
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

void WindowTest::TearDown() {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    // Handles are collected first and destroyed afterwards, so no window is destroyed while
    // EnumWindows is still walking the list.
    for (HWND hwnd : windows) {
        DestroyWindow(hwnd);
    }
    ReleaseCapture();
    SetCursor(nullptr);
    platform::user::SetIdleHook(nullptr);
    MSG msg{};
    // Drops messages left by the test and by the destruction above.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    for (int key = 0; key < 256; ++key) {
        // A negative state means the key is down; a release is injected so the next test starts
        // with nothing held, such as the shift pressed by the key tests.
        if (GetKeyState(key) < 0) {
            platform::user::InjectKey(static_cast<UINT>(key), false);
        }
    }
    // The releases may have queued key messages, which are dropped too.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    Log().Clear();
    platform::Clock::Get().UseReal();
}

void WindowTest::Settle() {
    platform::user::PumpUntilIdle();
    Log().Clear();
}

HWND WindowTest::CreateTopLevel(LPCWSTR className, DWORD style, DWORD exStyle, HWND owner) {
    return CreateWindowExW(exStyle, className, u"Top", style, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
}

HWND WindowTest::CreateChild(HWND parent, RECT rect, LPCWSTR className, DWORD style, int id) {
    // A child window's id travels in the HMENU parameter, so it is widened through intptr_t before
    // the cast.
    return CreateWindowExW(0, className, u"Child", WS_CHILD | style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                           nullptr);
}

}  // namespace user_test
