// The rows' cached pictures stay a few screens' worth however far the list is scrolled, and
// the rows shown stay right when pictures were let go.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "win32/user.h"
#include "window_fixture.h"

namespace nuv::test {
namespace {

using Texts = std::vector<std::u16string>;

constexpr int kContacts = 120;

// Contacts C000 to C119 in no group, so that row 1 + n shows Cn (row 0 is the header).
class ScrolledList : public ControlWindow {
  protected:
    void SetUp() override {
        ControlWindow::SetUp();
        for (int i = 0; i < kContacts; ++i) {
            names_.push_back(Name(i));
            Add(names_.back().c_str());
        }
        Attach();
        CreateControl();
    }

    static std::u16string Name(int i) {
        char text[8];
        std::snprintf(text, sizeof text, "C%03d", i);
        return std::u16string(text, text + 4);
    }

    std::vector<std::u16string> names_;
};

TEST_F(ScrolledList, ScrollingThroughEveryRowKeepsTheImagesOfAFewScreensOnly) {
    const int rowsOnScreen = kListHeight / control_.GetRowHeight();
    for (int row = 0; row < kContacts; ++row) {
        Key("down");
    }
    EXPECT_GT(control_.CountRowImages(), 0);
    EXPECT_LT(control_.CountRowImages(), kContacts / 2);
    EXPECT_EQ(TextsOfRow(kContacts), Texts{Name(kContacts - 1)});

    for (int row = 0; row < kContacts; ++row) {
        Key("up");
    }
    EXPECT_LT(control_.CountRowImages(), kContacts / 2);
    for (int row = 1; row < rowsOnScreen; ++row) {
        EXPECT_EQ(TextsOfRow(row), Texts{Name(row - 1)}) << "row " << row;
    }
}

}  // namespace
}  // namespace nuv::test
