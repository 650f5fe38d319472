/*
 * Checks PlaceSubmenu on a 240 by 320 screen against exact points and against rules every
 * placement must keep: the submenu stays on screen and never covers its parent item. For example,
 * with room on the right the submenu starts at the parent's right edge (x 100) and level with the
 * item (y 120). With too little room below (270 + 60 > 320) it is pushed up to 260.
 */
#include "menu/popup_layout.h"

#include <gtest/gtest.h>

namespace platform::menu {
namespace {

struct SubmenuCase {
    const char* what;
    RECT parentPopup;
    RECT parentItem;
    SIZE size;
    POINT expected;
};

// Rectangles are half-open, so ones that only touch at an edge do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PlaceSubmenu, GoesBesideTheParentOrElseShiftedOffItsItem) {
    const RECT screen{0, 0, 240, 320};
    const SubmenuCase cases[] = {
        {"room on the right", {0, 100, 100, 200}, {1, 120, 99, 140}, {80, 60}, {100, 120}},
        {"room on the left only", {140, 100, 240, 200}, {141, 120, 239, 140}, {80, 60}, {60, 120}},
        {"beside, pushed up from the bottom",
         {0, 200, 100, 300},
         {1, 270, 99, 290},
         {80, 60},
         {100, 260}},
        {"neither side: below the item",
         {0, 150, 170, 290},
         {1, 151, 169, 171},
         {110, 60},
         {130, 171}},
        {"neither side, nothing below: above the item",
         {70, 100, 240, 300},
         {71, 260, 239, 280},
         {110, 60},
         {0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT at = PlaceSubmenu(c.size, c.parentItem, c.parentPopup, screen);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        const RECT placed{at.x, at.y, at.x + c.size.cx, at.y + c.size.cy};
        EXPECT_FALSE(Overlap(placed, c.parentItem)) << "the parent item stays in sight";
        EXPECT_GE(placed.left, screen.left);
        EXPECT_LE(placed.right, screen.right);
        EXPECT_LE(placed.bottom, screen.bottom);
    }
}

}  // namespace
}  // namespace platform::menu
