// An allocator for buffers that start all zero: it takes its memory zeroed from the C
// library, which gets large blocks from the system already cleared, and leaves an element
// made without a value as that memory has it, instead of writing zeros over zeros.
#pragma once

#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
struct ZeroedAllocator {
    // Elements are left as zero bytes, which only a trivial type takes as its value.
    static_assert(std::is_trivial_v<T>);
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    explicit ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (void* memory = std::calloc(count, sizeof(T))) {
            return static_cast<T*>(memory);
        }
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }

    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

}  // namespace platform
