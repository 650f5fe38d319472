// Heights of a long list of rows with quick sums: where a row starts, and which row holds
// a given offset, both in logarithmic time, so that a list of 100,000 messages scrolls
// and grows without walking all of them.
#pragma once

#include <cstdint>
#include <vector>

class HeightIndex {
  public:
    int Count() const { return static_cast<int>(heights_.size()); }
    int Height(int row) const { return heights_[static_cast<std::size_t>(row)]; }
    std::int64_t Total() const { return total_; }

    // Room for `count` rows, so that a long list is appended without growing again.
    void Reserve(int count);
    void Append(int height);
    // Appends `count` rows of `height`, in time linear in `count`.
    void AppendMany(int count, int height);
    void Set(int row, int height);
    void Clear();

    // Sum of the heights of the rows before `row` (0 <= row <= Count()).
    std::int64_t Top(int row) const;
    // The row whose span holds `offset`: Count() - 1 for offsets at or past the end, 0 for
    // offsets before the start. Count() must be above 0.
    int RowAt(std::int64_t offset) const;

  private:
    std::vector<int> heights_;
    std::vector<std::int64_t> tree_;  // Fenwick tree over heights_, 1-based
    std::int64_t total_ = 0;
};
