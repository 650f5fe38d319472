// The pad in the picture grid: every move from a few telling cells of a grid of 10
// pictures, 4 to a row (rows 0-3, 4-7, 8-9).
#include <gtest/gtest.h>

#include "GridNavigation.h"
#include "win32/user.h"

namespace {

// One row of the table: the test's name, the picture the frame starts on, the virtual key pressed,
// and the index GridStep must return.
struct GridCase {
    const char* name;
    int current;
    UINT key;
    int expected;
};

class GridStepTable : public testing::TestWithParam<GridCase> {};

TEST_P(GridStepTable, MovesAsThePadSays) {
    const GridCase& test = GetParam();
    // Every case uses the same grid of 10 pictures in 4 columns, so the last row holds only 8 and
    // 9.
    EXPECT_EQ(GridStep(test.current, 10, 4, test.key), test.expected);
}

// The lambda makes each case's name the test's name, so the names must differ and suit gtest.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridStepTable,
    testing::Values(GridCase{"RightStepsOne", 1, VK_RIGHT, 2},
                    GridCase{"RightAtARowsEndGoesOnToTheNextRow", 3, VK_RIGHT, 4},
                    GridCase{"RightStopsAtTheLastPicture", 9, VK_RIGHT, 9},
                    GridCase{"LeftAtARowsStartGoesBackToTheRowAbove", 4, VK_LEFT, 3},
                    GridCase{"LeftStopsAtTheFirstPicture", 0, VK_LEFT, 0},
                    GridCase{"DownGoesOneRow", 1, VK_DOWN, 5},
                    GridCase{"DownWithNothingUnderneathGoesToTheLastPicture", 6, VK_DOWN, 9},
                    GridCase{"DownStopsOnTheLastRow", 8, VK_DOWN, 8},
                    GridCase{"UpGoesOneRow", 9, VK_UP, 5},
                    GridCase{"UpStopsOnTheFirstRow", 2, VK_UP, 2},
                    GridCase{"OtherKeysStay", 5, VK_HOME, 5}),
    [](const testing::TestParamInfo<GridCase>& test) { return test.param.name; });

// With a count of zero there is nothing to move to, so index 0 comes back for a horizontal and a
// vertical key alike.
TEST(GridStep, AnEmptyGridStaysPut) {
    EXPECT_EQ(GridStep(0, 0, 4, VK_RIGHT), 0);
    EXPECT_EQ(GridStep(0, 0, 4, VK_DOWN), 0);
}

}  // namespace
