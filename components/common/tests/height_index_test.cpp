#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "HeightIndex.h"

namespace {

// Checks every answer of the index against plain sums over the same heights.
void ExpectMatchesPlainSums(const HeightIndex& index, const std::vector<int>& heights) {
    ASSERT_EQ(index.Count(), static_cast<int>(heights.size()));
    std::int64_t top = 0;
    for (int row = 0; row < index.Count(); ++row) {
        ASSERT_EQ(index.Top(row), top) << "row " << row;
        if (heights[row] > 0) {
            ASSERT_EQ(index.RowAt(top), row);
            ASSERT_EQ(index.RowAt(top + heights[row] - 1), row);
        }
        top += heights[row];
    }
    EXPECT_EQ(index.Top(index.Count()), top);
    EXPECT_EQ(index.Total(), top);
}

TEST(HeightIndex, SumsAndLookupsFollowAppendsAndChanges) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> height(0, 40);
    HeightIndex index;
    std::vector<int> heights;
    for (int round = 0; round < 300; ++round) {
        heights.push_back(height(random));
        index.Append(heights.back());
        if (round % 3 == 0) {
            const int row = static_cast<int>(random() % heights.size());
            heights[row] = height(random);
            index.Set(row, heights[row]);
        }
    }
    ExpectMatchesPlainSums(index, heights);
}

TEST(HeightIndex, OffsetsOutsideTheRowsGiveTheEnds) {
    HeightIndex index;
    for (const int height : {10, 20, 30}) {
        index.Append(height);
    }
    EXPECT_EQ(index.RowAt(-5), 0);
    EXPECT_EQ(index.RowAt(60), 2);
    EXPECT_EQ(index.RowAt(1000), 2);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Total(), 0);
}

}  // namespace
