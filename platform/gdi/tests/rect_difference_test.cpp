/*
 * Checks Difference, which takes an area and a list of holes and returns rectangles, by brute
 * force. For each case it samples every cell of a grid from -6 to 15 on both axes and counts the
 * pieces that hold the cell. The count must be one where the area holds the cell and no hole does,
 * and zero everywhere else. The number of pieces is also capped per case.
 */
#include "gdi/rect_difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::gdi {
namespace {

// The test is half-open: left and top are inside, right and bottom are not. So {3,2,6,5} holds x 3
// to 5 and y 2 to 4, and a rect whose left equals its right holds nothing.
bool Holds(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

struct DifferenceCase {
    std::string name;
    RECT area;
    std::vector<RECT> holes;
    // Upper bound on pieces.size(), so fewer pieces also pass; for example, a hole in the middle
    // leaves at most four bands around it: above, below, left and right.
    std::size_t mostPieces;
};

// Every cell of the area is in exactly one piece when no hole holds it, and in none when
// one does; no piece reaches outside the area.
TEST(RectDifference, PiecesCoverExactlyWhatNoHoleCovers) {
    const std::vector<DifferenceCase> cases = {
        {"no holes", {0, 0, 10, 8}, {}, 1},
        {"a hole outside", {0, 0, 10, 8}, {{20, 20, 30, 30}}, 1},
        {"a hole covering all", {2, 2, 10, 8}, {{0, 0, 12, 12}}, 0},
        {"a hole in the middle", {0, 0, 10, 8}, {{3, 2, 6, 5}}, 4},
        {"a band across the top", {0, 0, 10, 8}, {{-5, -1, 15, 3}}, 1},
        {"a hole on the left edge", {0, 0, 10, 8}, {{-2, 2, 4, 6}}, 3},
        {"overlapping holes", {0, 0, 12, 10}, {{2, 2, 7, 7}, {5, 4, 10, 9}}, 7},
        {"holes side by side", {0, 0, 12, 10}, {{0, 1, 6, 9}, {6, 1, 12, 9}}, 2},
        {"an empty area", {5, 5, 5, 9}, {{0, 0, 1, 1}}, 0},
        {"an empty hole", {0, 0, 4, 4}, {{2, 2, 2, 3}}, 1},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RECT> pieces = Difference(c.area, c.holes);
        EXPECT_LE(pieces.size(), c.mostPieces);
        for (int y = -6; y < 16; ++y) {
            for (int x = -6; x < 16; ++x) {
                bool inHole = false;
                for (const RECT& hole : c.holes) {
                    inHole = inHole || Holds(hole, x, y);
                }
                int holders = 0;
                for (const RECT& piece : pieces) {
                    holders += Holds(piece, x, y) ? 1 : 0;
                }
                const int expected = Holds(c.area, x, y) && !inHole ? 1 : 0;
                // ASSERT rather than EXPECT ends the whole test at the first wrong cell, so one
                // broken case cannot flood the log; the cases after it then go unchecked.
                ASSERT_EQ(holders, expected) << "at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace platform::gdi
