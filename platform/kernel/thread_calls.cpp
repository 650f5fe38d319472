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

}  // namespace
}  // namespace platform::kernel

namespace kernel = platform::kernel;

DWORD GetCurrentThreadId() {
    static std::atomic<DWORD> nextId{1};
    thread_local const DWORD id = nextId++;
    return id;
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
    if (!lpStartAddress || (dwCreationFlags & CREATE_SUSPENDED)) {
        // Nothing could resume a suspended thread: ResumeThread is not provided.
        kernel::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<kernel::ThreadObject>();
    std::atomic<DWORD> startedId{0};
    std::thread([thread, lpStartAddress, lpParameter, &startedId] {
        kernel::t_startedByCreateThread = true;
        startedId = GetCurrentThreadId();
        startedId.notify_one();
        try {
            lpStartAddress(lpParameter);
        } catch (const kernel::ThreadExit&) {
            // ExitThread ended the routine early; the handle is signalled all the same.
        }
        thread->Finish();
    }).detach();
    startedId.wait(0);
    if (lpThreadId) {
        *lpThreadId = startedId;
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
