// CreateThread on std::thread; a thread handle is signalled when the thread has ended.
#include <atomic>
#include <cstdlib>
#include <thread>

#include "kernel/sync_objects.h"
#include "kernel/win32_errors.h"
#include "win32/kernel.h"

namespace platform::kernel {
namespace {

class ThreadObject : public Waitable {
  public:
    bool TryTake(DWORD) override { return finished_; }
    void Finish() {
        {
            std::lock_guard lock(SyncMutex());
            finished_ = true;
        }
        NotifySyncChanged();
    }

  private:
    bool finished_ = false;
};

// Thrown by ExitThread and caught where CreateThread started the thread, so that the
// thread's stack unwinds normally.
struct ThreadExit {};

thread_local bool t_startedByCreateThread = false;

std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

}  // namespace
}  // namespace platform::kernel

namespace kernel = platform::kernel;

DWORD GetCurrentThreadId() {
    if (kernel::t_threadId == 0) {
        kernel::t_threadId = kernel::g_nextThreadId++;
    }
    return kernel::t_threadId;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress || (dwCreationFlags & CREATE_SUSPENDED)) {
        // Nothing could resume a suspended thread: ResumeThread is not provided.
        kernel::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<kernel::ThreadObject>();
    // The id is handed to the thread rather than taken by it, so that the caller need not
    // wait for the new thread to be scheduled before it goes on.
    const DWORD id = kernel::g_nextThreadId++;
    std::thread([thread, lpStartAddress, lpParameter, id] {
        kernel::t_startedByCreateThread = true;
        kernel::t_threadId = id;
        try {
            lpStartAddress(lpParameter);
        } catch (const kernel::ThreadExit&) {
            // ExitThread ended the routine early; the handle is signalled all the same.
        }
        thread->Finish();
    }).detach();
    if (lpThreadId) {
        *lpThreadId = id;
    }
    return kernel::AddObject(std::move(thread));
}

void ExitThread(DWORD dwExitCode) {
    if (!kernel::t_startedByCreateThread) {
        // The main thread has no CreateThread frame to return to: end the process.
        std::exit(static_cast<int>(dwExitCode));
    }
    throw kernel::ThreadExit{};
}
