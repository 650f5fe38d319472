#include "SharedBytes.h"

#include <cstdlib>
#include <new>

SharedBytes SharedBytes::Allocate(std::size_t size) {
    void* memory = std::malloc(sizeof(Block) + size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return SharedBytes(new (memory) Block{{1}, size});
}

void SharedBytes::Release() noexcept {
    // Acquire-release: the holder that frees the block sees every use the others made.
    if (block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        std::free(block_);
    }
    block_ = nullptr;
}
