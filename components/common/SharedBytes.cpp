/*
 * Allocates the header and the bytes in one malloc block built in place. Free destroys the header,
 * then frees the block.
 */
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

void SharedBytes::Free(Block* block) noexcept {
    block->~Block();
    std::free(block);
}
