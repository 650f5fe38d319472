// The handle table behind CloseHandle: every kernel object (file, find search, thread,
// event, semaphore, mutex) is reached through a HANDLE that is never reused, so a stale
// or bogus handle is refused with ERROR_INVALID_HANDLE instead of touching freed memory.
#pragma once

#include <memory>

#include "win32/types.h"

namespace platform::kernel {

class KernelObject {
  public:
    virtual ~KernelObject() = default;
};

HANDLE AddObject(std::shared_ptr<KernelObject> object);
// nullptr (and ERROR_INVALID_HANDLE set) when the handle is unknown.
std::shared_ptr<KernelObject> FindObject(HANDLE handle);
// nullptr (and ERROR_INVALID_HANDLE set) when the handle is unknown or of another kind.
template <class T>
std::shared_ptr<T> FindObjectOf(HANDLE handle);
// False (and ERROR_INVALID_HANDLE set) when the handle is unknown or not of kind T.
template <class T>
bool RemoveObjectOf(HANDLE handle);
bool RemoveObject(HANDLE handle);

void FailInvalidHandle();

template <class T>
std::shared_ptr<T> FindObjectOf(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(FindObject(handle));
    if (!object) {
        FailInvalidHandle();
    }
    return object;
}

template <class T>
bool RemoveObjectOf(HANDLE handle) {
    return FindObjectOf<T>(handle) && RemoveObject(handle);
}

}  // namespace platform::kernel
