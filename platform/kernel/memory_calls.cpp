// Interlocked counters and LocalAlloc/LocalFree.
#include <cstdlib>

#include "kernel/win32_errors.h"
#include "win32/kernel.h"

// Returns the value after the change, from an atomic read-modify-write with sequentially
// consistent ordering.
LONG InterlockedIncrement(LONG volatile* lpAddend) {
    return __atomic_add_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* lpAddend) {
    return __atomic_sub_fetch(lpAddend, 1, __ATOMIC_SEQ_CST);
}

HLOCAL LocalAlloc(UINT uFlags, SIZE_T uBytes) {
    if ((uFlags & ~LMEM_ZEROINIT) != 0) {
        // Only fixed memory: nothing here could lock a movable block.
        platform::kernel::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A zero-byte request still gets a one-byte block, so that a success is never a null pointer.
    const SIZE_T size = uBytes == 0 ? 1 : uBytes;
    void* memory = (uFlags & LMEM_ZEROINIT) ? std::calloc(1, size) : std::malloc(size);
    if (!memory) {
        platform::kernel::Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    return memory;
}

// Always returns null, the success value; a null hMem is accepted, as free ignores it.
HLOCAL LocalFree(HLOCAL hMem) {
    std::free(hMem);
    return nullptr;
}
