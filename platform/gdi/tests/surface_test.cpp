/*
 * Tests Surface, a width-by-height grid of 32-bit pixels that also keeps a list of text records.
 * CopyFrom moves pixels from a source rectangle to a destination point inside a clip, and carries,
 * cuts or drops the records with them. EraseTexts removes records that a fill mostly covers,
 * AddText replaces a record drawn again in the same place, and Resize clears both pixels and
 * records. TextsVersion must move only when the record list really changes, so copying an
 * unchanged picture again leaves it alone. Paint gives each pixel a distinct value, so a misplaced
 * pixel cannot pass by accident.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace platform::gdi {
namespace {

using testing::SameRect;

// Each pixel gets the base value plus its row-major index; on a 4-wide surface with base 0x100,
// pixel (1,2) gets 0x100 + 9 = 0x109.
void Paint(Surface& surface, std::uint32_t pixel) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            surface.Row(y)[x] = pixel + static_cast<std::uint32_t>(y * surface.Width() + x);
        }
    }
}

TEST(Surface, CopyFromClipsToClipAndBothSurfaces) {
    Surface source(4, 4);
    Paint(source, 0x100);
    Surface target(6, 6);
    // From (2,2)-(6,6) reaches past the source; the clip cuts column 5 of the target.
    target.CopyFrom(source, RECT{2, 2, 6, 6}, POINT{3, 3}, RECT{0, 0, 5, 6});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Destination (3,3) takes source (2,2), so target (x,y) holds source (x-1,y-1). The
            // source ends at 4, giving target columns and rows 3 to 4, and the clip's right edge
            // of 5 also stops there. Every other target pixel must stay zero, as a new surface
            // starts.
            const bool copied = x >= 3 && x < 5 && y >= 3 && y < 5;
            const std::uint32_t expected = copied ? source.Row(y - 1)[x - 1] : 0;
            EXPECT_EQ(target.Row(y)[x], expected) << x << "," << y;
        }
    }
}

TEST(Surface, CopyWithinItselfScrollsWithoutSmearing) {
    Surface surface(3, 5);
    Paint(surface, 0);
    Surface original = surface;
    // Rows 0 to 3 move down one row onto the same surface, so source and destination overlap. Each
    // row must land as it was before the copy; copying top-down would read rows that were already
    // overwritten.
    surface.CopyFrom(surface, RECT{0, 0, 3, 4}, POINT{0, 1}, RECT{0, 0, 3, 5});
    for (int y = 1; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(surface.Row(y)[x], original.Row(y - 1)[x]);
        }
    }
    // The reverse move shifts rows 1 to 4 up by one, so after both moves rows 0 to 3 must hold
    // their original values again.
    surface.CopyFrom(surface, RECT{0, 1, 3, 5}, POINT{0, 0}, RECT{0, 0, 3, 5});
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(surface.Row(y)[2], original.Row(y)[2]);
    }
}

TEST(Surface, CopyCarriesTextsThatLieInTheSourceAreaAndReplacesCoveredOnes) {
    Surface source(50, 20);
    source.AddText(TextRecord{RECT{2, 2, 20, 12}, u"inside", RGB(1, 2, 3)});
    source.AddText(TextRecord{RECT{30, 2, 48, 12}, u"outside", 0});
    Surface target(100, 40);
    target.AddText(TextRecord{RECT{12, 12, 30, 20}, u"covered", 0});
    target.AddText(TextRecord{RECT{80, 30, 90, 38}, u"elsewhere", 0});

    // The area moves by +10, so "inside" goes from {2,2,20,12} to {12,12,30,22} and keeps its
    // colour. "outside" starts at x 30, past the area's right edge of 25, and stays behind.
    // "covered" lies inside the destination {10,10,35,30}, so it goes. "elsewhere" stays and comes
    // before the carried record.
    target.CopyFrom(source, RECT{0, 0, 25, 20}, POINT{10, 10}, RECT{0, 0, 100, 40});

    ASSERT_EQ(target.Texts().size(), 2u);
    EXPECT_EQ(target.Texts()[0].text, u"elsewhere");
    EXPECT_EQ(target.Texts()[1].text, u"inside");
    EXPECT_TRUE(SameRect(target.Texts()[1].rect, RECT{12, 12, 30, 22}));
    EXPECT_EQ(target.Texts()[1].color, RGB(1, 2, 3));
}

// What a copy leaves in the text map, for copies that move, cut and scale the records.
TEST(Surface, CopyLeavesEachRecordOnceWhereverItLands) {
    struct Case {
        const char* name;
        RECT from;
        POINT to;
        RECT clip;
        std::vector<std::pair<RECT, std::u16string>> expected;  // in order
    };
    // Two "a" records that differ only past x = 20, and a "b" below them.
    const Case cases[] = {
        {"moved whole",
         RECT{0, 0, 40, 30},
         POINT{5, 5},
         RECT{0, 0, 100, 100},
         {{RECT{55, 55, 65, 60}, u"old"},
          {RECT{7, 7, 27, 17}, u"a"},
          {RECT{7, 7, 29, 17}, u"a"},
          {RECT{7, 20, 17, 25}, u"b"}}},
        {"cut to one",
         RECT{0, 0, 40, 30},
         POINT{5, 5},
         RECT{0, 0, 20, 100},
         {{RECT{55, 55, 65, 60}, u"old"}, {RECT{7, 7, 20, 17}, u"a"}, {RECT{7, 20, 17, 25}, u"b"}}},
        {"onto the old record",
         RECT{0, 0, 40, 30},
         POINT{48, 35},
         RECT{0, 0, 100, 100},
         {{RECT{50, 37, 70, 47}, u"a"},
          {RECT{50, 37, 72, 47}, u"a"},
          {RECT{50, 50, 60, 55}, u"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source(40, 30);
        source.AddText(TextRecord{RECT{2, 2, 22, 12}, u"a", 0});
        source.AddText(TextRecord{RECT{2, 2, 24, 12}, u"a", 0});
        source.AddText(TextRecord{RECT{2, 15, 12, 20}, u"b", 0});
        Surface target(100, 100);
        target.AddText(TextRecord{RECT{55, 55, 65, 60}, u"old", 0});
        // Moved whole shifts every record by +5; both "a" records survive because their rects
        // differ. Cut to one clips both to {7,7,20,17}, which makes them identical, and only one
        // may remain. Onto the old record lands the destination {48,35,88,65} over "old" at
        // {55,55,65,60}, which removes it.
        target.CopyFrom(source, c.from, c.to, c.clip);
        ASSERT_EQ(target.Texts().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(SameRect(target.Texts()[i].rect, c.expected[i].first)) << i;
            EXPECT_EQ(target.Texts()[i].text, c.expected[i].second) << i;
        }
    }
}

TEST(Surface, EraseTextsTakesRecordsMostlyCovered) {
    Surface surface(100, 100);
    surface.AddText(TextRecord{RECT{0, 0, 20, 10}, u"three quarters covered", 0});
    surface.AddText(TextRecord{RECT{0, 20, 40, 30}, u"edge covered", 0});
    surface.AddText(TextRecord{RECT{50, 0, 64, 14}, u"caret across", 0});
    // This fill covers 15 of the first record's 20 columns, three quarters of its area, and that
    // must remove it. It covers only 15 of the second record's 40 columns, so that one stays. The
    // next fill covers 1 of the third record's 14 columns and keeps it too.
    surface.EraseTexts(RECT{0, 0, 15, 30});
    surface.EraseTexts(RECT{57, 0, 58, 14});
    ASSERT_EQ(surface.Texts().size(), 2u);
    EXPECT_EQ(surface.Texts()[0].text, u"edge covered");
    EXPECT_EQ(surface.Texts()[1].text, u"caret across");
}

// Records of no size go by their place; what one erase leaves, a later one still finds.
TEST(Surface, EraseTextsFindsEveryRecordItCoversAfterEarlierErases) {
    struct Step {
        RECT erased;
        std::vector<std::u16string> left;
    };
    Surface surface(100, 100);
    surface.AddText(TextRecord{RECT{10, 10, 30, 20}, u"row", 0});
    surface.AddText(TextRecord{RECT{95, 5, 95, 5}, u"no size", 0});
    surface.AddText(TextRecord{RECT{40, 80, 90, 90}, u"wide", 0});
    // The record of no size sits at the point (95,5). A fill from (96,6) passes it by, while one
    // from (94,4) to (96,6) contains that point and must remove it. Each step runs on the list
    // that the earlier steps left.
    const std::vector<Step> steps = {
        {{0, 0, 5, 5}, {u"row", u"no size", u"wide"}},
        {{95, 95, 100, 100}, {u"row", u"no size", u"wide"}},
        {{10, 10, 30, 20}, {u"no size", u"wide"}},
        {{96, 6, 100, 10}, {u"no size", u"wide"}},
        {{94, 4, 96, 6}, {u"wide"}},
        {{40, 80, 90, 90}, {}},
    };
    for (const Step& step : steps) {
        surface.EraseTexts(step.erased);
        std::vector<std::u16string> left;
        for (const TextRecord& text : surface.Texts()) {
            left.push_back(text.text);
        }
        EXPECT_EQ(left, step.left)
            << "after erasing from " << step.erased.left << "," << step.erased.top;
    }
}

TEST(Surface, RedrawnTextReplacesItsOldRecord) {
    Surface surface(100, 100);
    surface.AddText(TextRecord{RECT{0, 0, 20, 10}, u"same", 0});
    // The same text at the same rect in a new colour replaces the first record instead of adding a
    // second one.
    surface.AddText(TextRecord{RECT{0, 0, 20, 10}, u"same", RGB(9, 9, 9)});
    ASSERT_EQ(surface.Texts().size(), 1u);
    EXPECT_EQ(surface.Texts()[0].color, RGB(9, 9, 9));
}

// A window that paints a kept picture of itself copies the same records again and again:
// that leaves the records and their version as they are, and every change moves the version.
TEST(Surface, TextsVersionMovesExactlyWhenTheRecordsChange) {
    struct Case {
        const char* name;
        std::function<void(Surface& target, Surface& picture)> change;
        // True when the change must leave TextsVersion equal to its value read after the first
        // copy.
        bool stays;
        std::vector<std::pair<std::u16string, COLORREF>> expected;  // in order
    };
    const RECT row{2, 2, 20, 12};
    // Maps the picture's area {0,0,25,20} to (10,10), so the picture's row at {2,2,20,12} lands at
    // {12,12,30,22}, and the copy covers target {10,10,35,30}.
    const auto copyAgain = [](Surface& target, Surface& picture) {
        target.CopyFrom(picture, RECT{0, 0, 25, 20}, POINT{10, 10}, RECT{0, 0, 100, 40});
    };
    const std::vector<Case> cases = {
        {"the same picture copied again", copyAgain, true, {{u"elsewhere", 0}, {u"row", 1}}},
        {"a fill where no record is",
         [](Surface& target, Surface&) {
             target.EraseTexts(RECT{40, 0, 60, 8});
         },
         true,
         {{u"elsewhere", 0}, {u"row", 1}}},
        {"the picture's row in another colour copied",
         [&](Surface& target, Surface& picture) {
             picture.AddText(TextRecord{row, u"row", 2});
             copyAgain(target, picture);
         },
         false,
         {{u"elsewhere", 0}, {u"row", 2}}},
        {"the picture's row in other words copied",
         [&](Surface& target, Surface& picture) {
             picture.EraseTexts(row);
             picture.AddText(TextRecord{row, u"wor", 1});
             copyAgain(target, picture);
         },
         false,
         {{u"elsewhere", 0}, {u"wor", 1}}},
        {"a text drawn after the copy, then the picture copied again",
         [&](Surface& target, Surface& picture) {
             target.AddText(TextRecord{RECT{60, 2, 90, 8}, u"later", 0});
             copyAgain(target, picture);
         },
         false,
         {{u"elsewhere", 0}, {u"later", 0}, {u"row", 1}}},
        {"a text under the row's place drawn before it, then the picture copied again",
         [&](Surface& target, Surface& picture) {
             // After the erase, "under" and a redrawn "row" are added in the reverse of their
             // copied order. The next copy covers "under" and replaces "row", so the list ends as
             // before but its order of changes differs, and the version must move.
             target.EraseTexts(RECT{10, 10, 35, 30});
             target.AddText(TextRecord{RECT{12, 24, 30, 30}, u"under", 0});
             target.AddText(TextRecord{RECT{12, 12, 30, 22}, u"row", 1});
             copyAgain(target, picture);
         },
         false,
         {{u"elsewhere", 0}, {u"row", 1}}},
        {"the copied row filled over",
         [](Surface& target, Surface&) {
             target.EraseTexts(RECT{10, 10, 35, 30});
         },
         false,
         {{u"elsewhere", 0}}},
        {"the copied row drawn again as it is",
         [](Surface& target, Surface&) {
             target.AddText(TextRecord{RECT{12, 12, 30, 22}, u"row", 1});
         },
         false,
         {{u"elsewhere", 0}, {u"row", 1}}},
        {"resized", [](Surface& target, Surface&) { target.Resize(100, 40); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface picture(50, 20);
        picture.AddText(TextRecord{row, u"row", 1});
        Surface target(100, 40);
        target.AddText(TextRecord{RECT{80, 30, 90, 38}, u"elsewhere", 0});
        // The first copy happens before the version is read, so each case measures only what its
        // own change does.
        copyAgain(target, picture);
        const std::uint64_t before = target.TextsVersion();
        c.change(target, picture);
        EXPECT_EQ(target.TextsVersion() == before, c.stays);
        std::vector<std::pair<std::u16string, COLORREF>> records;
        for (const TextRecord& text : target.Texts()) {
            records.emplace_back(text.text, text.color);
        }
        EXPECT_EQ(records, c.expected);
    }
}

TEST(Surface, ResizeKeepsNothing) {
    Surface surface(4, 4);
    Paint(surface, 7);
    surface.AddText(TextRecord{RECT{0, 0, 2, 2}, u"x", 0});
    // Both the pixels and the records must be gone; the pixel check reads the last cell of the new
    // 2-by-3 size.
    surface.Resize(2, 3);
    EXPECT_EQ(surface.Width(), 2);
    EXPECT_EQ(surface.Height(), 3);
    EXPECT_TRUE(surface.Texts().empty());
    EXPECT_EQ(surface.Row(2)[1], 0u);
}

// Black here means a pixel value of zero.
bool AllBlack(const Surface& surface) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Row(y)[x] != 0) {
                return false;
            }
        }
    }
    return true;
}

// A picture starts black whether its memory is new or was a painted picture's before, and
// a copy has the pixels of its source.
TEST(Surface, NewAndResizedPicturesStartBlack) {
    struct Size {
        const char* name;
        int width;
        int height;
    };
    const std::vector<Size> sizes = {
        {"smaller", 2, 3}, {"same", 8, 8}, {"larger", 40, 30}, {"screen sized", 480, 640}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        Surface resized(8, 8);
        Paint(resized, 7);
        // Resizing a painted 8-by-8 surface must give all zeros at every size, including the same
        // size and smaller ones.
        resized.Resize(size.width, size.height);
        EXPECT_TRUE(AllBlack(resized));
        // Two rounds create, paint, copy and drop a surface of this size, so the fresh surface
        // checked after the loop is made once painted ones of the same size were freed. The copy
        // must match its source at the last pixel, in row height-1 and column width-1.
        for (int round = 0; round < 2; ++round) {
            Surface painted(size.width, size.height);
            Paint(painted, 7);
            const Surface copy = painted;
            EXPECT_EQ(copy.Row(size.height - 1)[size.width - 1],
                      painted.Row(size.height - 1)[size.width - 1]);
        }
        EXPECT_TRUE(AllBlack(Surface(size.width, size.height)));
    }
}

}  // namespace
}  // namespace platform::gdi
