// A block of bytes that does not change once it was filled, shared by reference count: the
// longer elements of CTLV records refer to one instead of each holding a copy, and a whole
// file read into one lets the records decoded from it refer to it. Copies may live on
// different threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

#include "win32/types.h"

class SharedBytes {
  public:
    SharedBytes() = default;
    // `size` uninitialised bytes, to be filled through Fill before the first copy is made.
    static SharedBytes Allocate(std::size_t size);

    SharedBytes(const SharedBytes& other) noexcept : block_(other.block_) {
        if (block_ != nullptr) {
            block_->holders.fetch_add(1, std::memory_order_relaxed);
        }
    }
    SharedBytes& operator=(const SharedBytes& other) noexcept {
        SharedBytes copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedBytes(SharedBytes&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedBytes& operator=(SharedBytes&& other) noexcept {
        SharedBytes taken(std::move(other));
        std::swap(block_, taken.block_);
        return *this;
    }
    ~SharedBytes() {
        // Acquire-release: the holder that frees the block sees every use the others made.
        if (block_ != nullptr && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Free(block_);
        }
    }

    // The bytes to fill, for the only holder of a block that was just allocated.
    BYTE* Fill() { return block_ != nullptr ? block_->Bytes() : nullptr; }
    const BYTE* Data() const { return block_ != nullptr ? block_->Bytes() : nullptr; }
    std::size_t Size() const { return block_ != nullptr ? block_->size : 0; }

    class Copies;

  private:
    // The count and the size, followed by the bytes in the same allocation.
    struct Block {
        std::atomic<std::size_t> holders;
        std::size_t size;

        BYTE* Bytes() { return reinterpret_cast<BYTE*>(this + 1); }
    };

    explicit SharedBytes(Block* block) : block_(block) {}
    static void Free(Block* block) noexcept;

    Block* block_ = nullptr;
};

// Makes many copies of one block, as a history's records all refer to its file: the holders
// they add are counted in a few large steps instead of one atomic step each. Holders counted
// but not handed out are taken back at the end; the copy kept here stays until then, so
// the block is never freed early.
class SharedBytes::Copies {
  public:
    explicit Copies(const SharedBytes& block) : block_(block) {}
    Copies(const Copies&) = delete;
    Copies& operator=(const Copies&) = delete;
    ~Copies() {
        if (spare_ > 0) {
            block_.block_->holders.fetch_sub(spare_, std::memory_order_relaxed);
        }
    }

    const SharedBytes& Block() const { return block_; }

    // Another holder of the block.
    SharedBytes Make() {
        if (block_.block_ == nullptr) {
            return SharedBytes();
        }
        if (spare_ == 0) {
            block_.block_->holders.fetch_add(kStep, std::memory_order_relaxed);
            spare_ = kStep;
        }
        --spare_;
        return SharedBytes(block_.block_);
    }

  private:
    static constexpr std::size_t kStep = 4096;

    SharedBytes block_;
    std::size_t spare_ = 0;
};
