// Waitable kernel objects. All of them share one lock and one condition variable: the
// program waits on few objects, and one lock keeps waking on clock changes simple.
#pragma once

#include <condition_variable>
#include <mutex>

#include "kernel/kernel_objects.h"

namespace platform::kernel {

class Waitable : public KernelObject {
  public:
    // Called with SyncMutex() held: takes the object if it is signalled (an auto-reset
    // event resets, a semaphore counts down, a mutex becomes owned by the caller).
    virtual bool TryTake(DWORD threadId) = 0;
};

std::mutex& SyncMutex();
// Notify after any change that may signal an object.
void NotifySyncChanged();

}  // namespace platform::kernel
