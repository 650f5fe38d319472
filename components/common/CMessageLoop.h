// The program's run loop and the message queue that reaches it from other threads.
//
// The loop binds to the thread that calls Attach (or Run): a hidden window of that thread
// receives a private message whenever tasks are posted, and its window procedure runs
// them, so they run inside any message loop of that thread. Tasks posted before Attach
// wait and run once the thread is attached and dispatches messages.
#pragma once

#include "CMessageQueue.h"
#include "win32/types.h"

class CMessageLoop {
  public:
    CMessageLoop() = default;
    ~CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // For the protocol object: Post work that must run on the loop's thread.
    CMessageQueue* GetMessageQueue() { return &queue_; }

    // Binds the loop to the calling thread (creates its hidden window). Repeated calls
    // from the same thread do nothing. Returns false if the window cannot be created.
    bool Attach();
    // Unbinds (destroys the hidden window) on the attached thread; queued tasks stay
    // queued for a later Attach.
    void Detach();

    // Attaches, dispatches messages until WM_QUIT, detaches; returns the quit code.
    int Run();

  private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    CMessageQueue queue_;
    HWND window_ = nullptr;
};
