// The newest `Limit` values appended, oldest first. Its storage grows one value at a time with
// what it keeps, since most conversations of a long session keep only a few messages; once
// full, each new value takes the place of the oldest and nothing moves.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace nuv {

template <typename T, std::size_t Limit>
class BoundedRing {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const BoundedRing* ring, std::size_t index) : ring_(ring), index_(index) {}
        reference operator*() const { return (*ring_)[index_]; }
        pointer operator->() const { return &(*ring_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

      private:
        const BoundedRing* ring_ = nullptr;
        std::size_t index_ = 0;
    };

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // `index` counts from the oldest value kept.
    T& operator[](std::size_t index) { return values_[Position(index)]; }
    const T& operator[](std::size_t index) const { return values_[Position(index)]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Appends `value`; when the ring is full the oldest value goes. Returns whether one went.
    bool Append(T value) {
        if (values_.size() < Limit) {
            values_.reserve(values_.size() + 1);
            values_.push_back(std::move(value));
            return false;
        }
        values_[oldest_] = std::move(value);
        oldest_ = (oldest_ + 1) % Limit;
        return true;
    }

    // Lets every value go, with the storage.
    void Clear() {
        values_ = {};
        oldest_ = 0;
    }

  private:
    std::size_t Position(std::size_t index) const {
        const std::size_t position = oldest_ + index;
        return position < values_.size() ? position : position - values_.size();
    }

    std::vector<T> values_;
    std::size_t oldest_ = 0;  // where the oldest value is, once the ring is full
};

}  // namespace nuv
