/*
 * Binds a CMessageLoop to one thread through a hidden window of a private class, whose window
 * procedure finds the loop in the window's user data and drains the loop's queue when the wake
 * message arrives. Attach registers the class if needed, creates the window, stores the loop
 * pointer, makes sure the thread has a message queue and only then hands the window to the queue.
 * Detach undoes these steps in reverse, and Run dispatches messages between an Attach and a
 * Detach.
 */
#include "CMessageLoop.h"

#include "QueueWakeMessage.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

constexpr char16_t kWindowClass[] = u"NUVMessageQueue";

bool RegisterQueueWindowClass(HINSTANCE instance, WNDPROC proc) {
    WNDCLASSW existing{};
    // A class registered earlier, by another loop or an earlier Attach, is reused, as registering
    // the same name again would fail.
    if (GetClassInfoW(instance, kWindowClass, &existing)) {
        return true;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

CMessageLoop::~CMessageLoop() {
    Detach();
}

LRESULT CALLBACK CMessageLoop::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kQueueWakeMessage) {
        // After Detach has cleared the user data, a wake message still on its way finds no loop
        // and is dropped, while the tasks stay queued.
        if (auto* loop = reinterpret_cast<CMessageLoop*>(GetWindowLongW(hwnd, GWL_USERDATA))) {
            loop->queue_.RunPending();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool CMessageLoop::Attach() {
    if (window_ != nullptr) {
        return true;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterQueueWindowClass(instance, &CMessageLoop::WindowProc)) {
        return false;
    }
    // A hidden top-level window: it never shows, and every message loop of this thread
    // dispatches to it.
    window_ = CreateWindowExW(0, kWindowClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              instance, nullptr);
    if (window_ == nullptr) {
        return false;
    }
    SetWindowLongW(window_, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Makes sure the thread has its message queue before other threads post to it.
    MSG ignored{};
    PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE);
    // Comes last because SetWakeWindow may post a wake at once for tasks posted before Attach, so
    // the window and its user data must already be in place.
    queue_.SetWakeWindow(window_);
    return true;
}

void CMessageLoop::Detach() {
    if (window_ == nullptr) {
        return;
    }
    // The queue stops posting to the window before the pointer is cleared and the window
    // destroyed.
    queue_.SetWakeWindow(nullptr);
    SetWindowLongW(window_, GWL_USERDATA, 0);
    DestroyWindow(window_);
    window_ = nullptr;
}

int CMessageLoop::Run() {
    Attach();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Detach();
    // WM_QUIT carries the quit code in wParam; GetMessageW returning -1 on an error also ends the
    // loop.
    return static_cast<int>(msg.wParam);
}
