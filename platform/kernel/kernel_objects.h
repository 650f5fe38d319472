// The kernel objects behind CloseHandle (file, find search, thread, event, semaphore,
// mutex), kept in the handle table of their kind; a stale or bogus handle is refused with
// ERROR_INVALID_HANDLE.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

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
    std::shared_ptr<KernelObject> object = FindObject(handle);
    std::shared_ptr<T> found;
    if constexpr (std::is_final_v<T>) {
        // A kind nothing derives from is told by its type alone, without the class-hierarchy
        // walk of a dynamic cast: file handles are looked up several times per file opened.
        if (object && typeid(*object) == typeid(T)) {
            found = std::static_pointer_cast<T>(std::move(object));
        }
    } else {
        found = std::dynamic_pointer_cast<T>(std::move(object));
    }
    if (!found) {
        FailInvalidHandle();
    }
    return found;
}

template <class T>
bool RemoveObjectOf(HANDLE handle) {
    return FindObjectOf<T>(handle) && RemoveObject(handle);
}

}  // namespace platform::kernel
