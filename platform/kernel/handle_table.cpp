/*
 * Gives out handle values from one atomic counter: 0x10000, 0x10004, 0x10008, and so on.
 */
#include "kernel/handle_table.h"

#include <atomic>

namespace platform {

std::uintptr_t NewHandleValue() {
    static std::atomic<std::uintptr_t> next{0x10000};
    return next.fetch_add(4);
}

}  // namespace platform
