/*
 * Checks HeightIndex, which keeps a height per row and answers running-sum questions: where a row
 * starts, the total, and which row covers an offset. A helper recomputes each answer from a plain
 * vector kept in step with the index. The tests build that vector and the index side by side
 * through Append, AppendMany and Set, then compare.
 */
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
        // A row of height zero covers no offset, so RowAt is checked only on rows with height;
        // with heights 10 and 20, row 1 covers offsets 10 to 29.
        if (heights[row] > 0) {
            ASSERT_EQ(index.RowAt(top), row);
            ASSERT_EQ(index.RowAt(top + heights[row] - 1), row);
        }
        top += heights[row];
    }
    // Top takes Count() as the row past the end and gives the total there.
    EXPECT_EQ(index.Top(index.Count()), top);
    EXPECT_EQ(index.Total(), top);
}

TEST(HeightIndex, SumsAndLookupsFollowAppendsAndChanges) {
    // A fixed seed gives the same 300 rounds on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> height(0, 40);
    HeightIndex index;
    std::vector<int> heights;
    for (int round = 0; round < 300; ++round) {
        heights.push_back(height(random));
        index.Append(heights.back());
        // Every third round changes a random existing row, which may be the one just appended.
        if (round % 3 == 0) {
            const int row = static_cast<int>(random() % heights.size());
            heights[row] = height(random);
            index.Set(row, heights[row]);
        }
    }
    ExpectMatchesPlainSums(index, heights);
}

// Many equal rows at once, after rows of other heights or none, sum as when appended one
// by one.
TEST(HeightIndex, ManyRowsAppendedAtOnceSumAsRowsAppendedOneByOne) {
    const struct {
        int before;
        int count;
        int height;
    } cases[] = {{0, 1, 7}, {0, 1000, 13}, {5, 300, 0}, {37, 1, 40}, {1000, 4097, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.count << " of " << c.height);
        HeightIndex index;
        std::vector<int> heights;
        for (int row = 0; row < c.before; ++row) {
            heights.push_back(row % 17 + 3);
            index.Append(heights.back());
        }
        index.AppendMany(c.count, c.height);
        heights.insert(heights.end(), static_cast<std::size_t>(c.count), c.height);
        // A row appended after the batch must land after all of its rows.
        index.Append(11);
        heights.push_back(11);
        ExpectMatchesPlainSums(index, heights);
    }
}

TEST(HeightIndex, OffsetsOutsideTheRowsGiveTheEnds) {
    HeightIndex index;
    for (const int height : {10, 20, 30}) {
        index.Append(height);
    }
    // An offset below zero gives row 0; an offset at or past the total of 60 gives the last row.
    EXPECT_EQ(index.RowAt(-5), 0);
    EXPECT_EQ(index.RowAt(60), 2);
    EXPECT_EQ(index.RowAt(1000), 2);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Total(), 0);
}

}  // namespace
