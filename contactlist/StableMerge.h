// Stable sorting by merges, for orderings that are only known through a `before` test (true
// when the first value sorts before the second). Both stay within bounds whatever `before`
// answers, unlike std::stable_sort, whose insertion steps trust the ordering to be strict.
#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace nuv {

// `values` is a row of sorted runs, run i ending before runEnds[i] (ascending, the last one
// values.size()); they become one sorted sequence. Among values `before` does not tell
// apart, those of earlier runs, and earlier in their run, come first: what a stable sort of
// the whole row gives. Neighbouring runs merge pairwise, so k runs of n values in all take
// about n log2(k) tests.
template <class T, class Before>
void MergeSortedRuns(std::vector<T>& values, std::vector<std::size_t> runEnds, Before before) {
    std::vector<T> merged(values.size());
    while (runEnds.size() > 1) {
        std::vector<std::size_t> mergedEnds;
        mergedEnds.reserve(runEnds.size() / 2 + 1);
        std::size_t start = 0;
        for (std::size_t run = 0; run < runEnds.size(); run += 2) {
            const std::size_t middle = runEnds[run];
            const std::size_t end = run + 1 < runEnds.size() ? runEnds[run + 1] : middle;
            const auto at = [&values](std::size_t position) {
                return values.begin() + static_cast<std::ptrdiff_t>(position);
            };
            // std::merge takes from the second run only what sorts before the first's head.
            std::merge(at(start), at(middle), at(middle), at(end),
                       merged.begin() + static_cast<std::ptrdiff_t>(start), before);
            mergedEnds.push_back(end);
            start = end;
        }
        values.swap(merged);
        runEnds.swap(mergedEnds);
    }
}

// `values` sorted by `before`, equal values in the order they had.
template <class T, class Before>
void SortStably(std::vector<T>& values, Before before) {
    std::vector<std::size_t> runEnds(values.size());
    std::iota(runEnds.begin(), runEnds.end(), std::size_t{1});
    MergeSortedRuns(values, std::move(runEnds), before);
}

}  // namespace nuv
