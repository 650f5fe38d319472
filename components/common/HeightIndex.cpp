#include "HeightIndex.h"

namespace {

std::size_t LowestBit(std::size_t i) {
    return i & (~i + 1);
}

}  // namespace

void HeightIndex::Reserve(int count) {
    heights_.reserve(static_cast<std::size_t>(count));
    tree_.reserve(static_cast<std::size_t>(count));
}

void HeightIndex::Append(int height) {
    heights_.push_back(height);
    const std::size_t node = heights_.size();  // 1-based
    // A node covers the rows (node - lowest bit, node]; the rows before this one are
    // already summed in the nodes below it.
    std::int64_t sum = height;
    for (std::size_t child = node - 1; child > node - LowestBit(node); child -= LowestBit(child)) {
        sum += tree_[child - 1];
    }
    tree_.push_back(sum);
    total_ += height;
}

void HeightIndex::AppendMany(int count, int height) {
    const std::size_t before = heights_.size();
    const std::int64_t totalBefore = total_;
    heights_.insert(heights_.end(), static_cast<std::size_t>(count), height);
    tree_.resize(heights_.size());
    // The node covers the rows (start, node]: its sum is the total up to it less the total
    // before its first row, found among the new rows or asked of the nodes before them.
    const auto totalUpTo = [&](std::size_t rows) {
        return rows >= before ? totalBefore + static_cast<std::int64_t>(rows - before) * height
                              : Top(static_cast<int>(rows));
    };
    for (std::size_t node = before + 1; node <= heights_.size(); ++node) {
        tree_[node - 1] = totalUpTo(node) - totalUpTo(node - LowestBit(node));
    }
    total_ = totalUpTo(heights_.size());
}

void HeightIndex::Set(int row, int height) {
    const std::int64_t change = height - heights_[static_cast<std::size_t>(row)];
    heights_[static_cast<std::size_t>(row)] = height;
    for (std::size_t node = static_cast<std::size_t>(row) + 1; node <= tree_.size();
         node += LowestBit(node)) {
        tree_[node - 1] += change;
    }
    total_ += change;
}

void HeightIndex::Clear() {
    heights_.clear();
    tree_.clear();
    total_ = 0;
}

std::int64_t HeightIndex::Top(int row) const {
    std::int64_t sum = 0;
    for (std::size_t node = static_cast<std::size_t>(row); node > 0; node -= LowestBit(node)) {
        sum += tree_[node - 1];
    }
    return sum;
}

int HeightIndex::RowAt(std::int64_t offset) const {
    // Walks down the tree: the largest prefix of rows whose total stays at or below offset.
    std::size_t step = 1;
    while (step * 2 <= tree_.size()) {
        step *= 2;
    }
    std::size_t position = 0;
    for (; step > 0; step /= 2) {
        if (position + step <= tree_.size() && tree_[position + step - 1] <= offset) {
            position += step;
            offset -= tree_[position - 1];
        }
    }
    const int last = Count() - 1;
    return position > static_cast<std::size_t>(last) ? last : static_cast<int>(position);
}
