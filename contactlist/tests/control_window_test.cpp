/*
 * Tests the contact list control through its window, using the automation driver to tap, press
 * keys and let the message loop go idle, then reading back screen pixels, drawn texts and the
 * commands sent to the parent. Roster covers a grouped list with one section header: layout, the
 * group and header rows, navigation, opening contacts and when repaints happen. DrawnRows uses
 * contacts that record each draw request, to check which rows are drawn again and when. LongList
 * checks scrolling over 42 rows, and MenuBar checks the rebuild callback and the menu bar's
 * lifetime. Some calls repaint at once and others only mark a repaint, so tests call Idle before
 * reading the screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "win32/gdi.h"
#include "win32/user.h"
#include "window_fixture.h"

namespace nuv::test {
namespace {

using Texts = std::vector<std::u16string>;

// Friends: Ann (online), Bob; no group: Dee. Grouped mode.
class Roster : public ControlWindow {
  protected:
    // Contacts are added, attached and Ann logged in before the control's window is created, so
    // the first paint already lays out the five rows the tests expect.
    void SetUp() override {
        ControlWindow::SetUp();
        ann_ = Add(u"Ann", u"Friends");
        Add(u"Bob", u"Friends");
        Add(u"Dee");
        Attach();
        LogIn(ann_);
        CreateControl();
    }

    // Y of a row's centre in client coordinates, so taps and pixel reads never land on a row
    // border; with a row height of 18, row 3 gives 3 * 18 + 9 = 63.
    int Middle(int row) { return row * control_.GetRowHeight() + control_.GetRowHeight() / 2; }

    // Kept so SetUp can log Ann in; she is the only contact online.
    CCLItem* ann_ = nullptr;
};

TEST_F(Roster, PaintShowsEveryRowInTheTextMapOverTheListBackground) {
    EXPECT_EQ(TextsOfRow(0), Texts{u"Friends"});
    EXPECT_EQ(TextsOfRow(1), Texts{u"Ann"});
    EXPECT_EQ(TextsOfRow(2), Texts{u"Bob"});
    EXPECT_EQ(TextsOfRow(3), Texts{u"#106031  "});
    EXPECT_EQ(TextsOfRow(4), Texts{u"Dee"});
    // Two pixels into the sixth row, which holds no item, only the list background shows.
    EXPECT_EQ(Pixel(120, 5 * control_.GetRowHeight() + 2), kListBackgroundPixel);
    EXPECT_FALSE(control_.IsRepaintPending());
    EXPECT_EQ(control_.GetRowsLaidOut(), 5);
}

TEST_F(Roster, SectionHeaderHasItsDividerAndBackgroundFollowsSelection) {
    // The middle of row 3, the section header, where its divider line runs.
    const int divider = 3 * control_.GetRowHeight() + control_.GetRowHeight() / 2;
    // The divider covers x 3 to 236 only; x 1 and x 237 show the header's own background.
    EXPECT_EQ(Pixel(3, divider), 0x4040FFu);
    EXPECT_EQ(Pixel(1, divider), 0xE0E0FFu);
    EXPECT_EQ(Pixel(236, divider), 0x4040FFu);
    EXPECT_EQ(Pixel(237, divider), 0xE0E0FFu);
    // Selecting the header changes the background colour beside the divider.
    Tap(100, Middle(3));
    EXPECT_EQ(control_.GetSelectedRow(), 3);
    EXPECT_EQ(Pixel(1, divider), 0xC4C4FFu);
}

TEST_F(Roster, GroupRowCarriesTheMarkerOfItsState) {
    // The state icon is centred vertically in row 0; a row height of 18 gives (18 - 16) / 2 = 1,
    // so the pixel read is at y 9.
    const int iconTop = (control_.GetRowHeight() - 16) / 2;
    EXPECT_EQ(Pixel(8, iconTop + 8), kExpandedIconPixel);
    // The selection starts on row 0, so Left collapses Friends, and the header moves up to row 1.
    Key("left");
    EXPECT_EQ(Pixel(8, iconTop + 8), kCollapsedIconPixel);
    EXPECT_EQ(TextsOfRow(1), Texts{u"#106031  "});
}

TEST_F(Roster, LeftAndRightCollapseAndExpandOnlyGroups) {
    Key("left");  // row 0: the group
    EXPECT_EQ(Rows(), "<Friends> [h] Dee");
    Key("left");  // already collapsed
    EXPECT_EQ(Rows(), "<Friends> [h] Dee");
    EXPECT_EQ(NameOf(control_.GetSelectedItem()),
              "Friends");  // a collapsed group still has its row
    Key("right");
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
    Key("right");  // already expanded
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
    // Down moves to Ann; Left on a contact leaves the rows unchanged.
    Key("down");
    Key("left");  // a contact
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
}

TEST_F(Roster, EnterOpensAContactOnceTogglesAGroupAndIgnoresHeaders) {
    Key("enter");  // the group
    EXPECT_EQ(Rows(), "<Friends> [h] Dee");
    // Toggling a group sends nothing to the parent.
    EXPECT_SEQUENCE(CommandsToParent(), "group", {});
    Key("enter");
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
    Key("down");
    Key("enter");
    EXPECT_SEQUENCE(CommandsToParent(), "contact", kOpenContactSeq);
    Key("down");
    // From Ann, Bob is row 2 and the header row 3.
    Key("down");  // the section header
    Key("enter");
    EXPECT_SEQUENCE(CommandsToParent(), "header", {});
}

TEST_F(Roster, UpStopsAtTheTopAndDownAtTheLastRow) {
    Key("up");
    EXPECT_EQ(control_.GetSelectedRow(), 0);
    // Eight presses, twice the four needed, to show that the selection stays on row 4.
    for (int press = 0; press < 8; ++press) {
        Key("down");
    }
    EXPECT_EQ(control_.GetSelectedRow(), 4);
    EXPECT_EQ(NameOf(control_.GetSelectedItem()), "Dee");
}

TEST_F(Roster, TapSelectsTheRowAndBelowTheLastRowSelectsNothing) {
    Tap(100, Middle(2));
    EXPECT_EQ(NameOf(control_.GetSelectedItem()), "Bob");
    // Row 7 is below the last row: the index is kept but no item matches it, so no row is drawn as
    // selected and Enter sends nothing.
    Tap(100, Middle(7));
    EXPECT_EQ(control_.GetSelectedRow(), 7);
    EXPECT_EQ(control_.GetSelectedItem(), nullptr);
    for (int row = 0; row < 5; ++row) {  // nothing drawn as selected
        EXPECT_NE(Pixel(1, Middle(row)), 0xC4C4FFu);
    }
    Key("enter");
    EXPECT_SEQUENCE(CommandsToParent(), "no row", {});
}

TEST_F(Roster, DoubleTapOpensTheContactOnce) {
    // The driver works in screen coordinates; row 4 is Dee.
    const POINT point = ToScreen(100, Middle(4));
    driver_.DoubleTap(point.x, point.y);
    EXPECT_SEQUENCE(CommandsToParent(), "double tap", kOpenContactSeq);
}

TEST_F(Roster, SecondLoginRebuildsAndExpandsEveryGroupAgain) {
    // The collapse is lost when Attach rebuilds the list.
    Key("left");
    EXPECT_EQ(Rows(), "<Friends> [h] Dee");
    Attach();
    EXPECT_EQ(Rows(), "<Friends> Ann Bob [h] Dee");
}

TEST_F(Roster, DisplaySwitchesRepaintAtOnce) {
    // Unlike protocol events, these setters repaint before returning.
    control_.SetHideOffline(1);
    EXPECT_FALSE(control_.IsRepaintPending());
    // Bob is offline, so hiding offline contacts moves the header up to row 2.
    EXPECT_EQ(TextsOfRow(2), Texts{u"#106031  "});
    // Without groups, row 0 shows a different header text.
    control_.SetShowGroups(0);
    EXPECT_EQ(TextsOfRow(0), Texts{u"#106011  "});
}

TEST_F(Roster, ProtocolEventsOnlyInvalidateAndTheLoopPaintsWhenIdle) {
    // A login from the protocol only marks the list for repaint; the paint waits for the idle
    // loop.
    LogIn(model_.FindContact(u"1002"));
    EXPECT_TRUE(control_.IsRepaintPending());
    driver_.Idle();
    EXPECT_FALSE(control_.IsRepaintPending());
    EXPECT_EQ(TextsOfRow(2), Texts{u"Bob"});
}

// Size goes to SetFont as a character height, negative as in the test cases; the two bounds limit
// the resulting row height.
struct FontCase {
    int size;
    int rowHeightAtLeast;
    int rowHeightAtMost;
};

class RowHeight : public ControlWindow, public testing::WithParamInterface<FontCase> {};

// A character height of n pixels gives a text height of at least n: small fonts get
// exactly 18, larger ones their own height.
TEST_P(RowHeight, IsTheTextHeightButNeverBelowEighteen) {
    control_.SetFont({GetParam().size, u"Tahoma"});
    EXPECT_GE(control_.GetRowHeight(), GetParam().rowHeightAtLeast);
    EXPECT_LE(control_.GetRowHeight(), GetParam().rowHeightAtMost);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RowHeight,
                         testing::Values(FontCase{-8, 18, 18}, FontCase{-11, 18, 18},
                                         FontCase{-20, 20, 30}, FontCase{-30, 30, 45}));

// Contacts in no group that draw themselves in a flat colour and count their drawings.
class DrawnRows : public ControlWindow {
  protected:
    // The control's window is created in each test, not here.
    void SetUp() override {
        ControlWindow::SetUp();
        for (auto& contact : contacts_) {
            control_.AddContact(contact.get());
        }
        control_.SetShowGroups(0);
        control_.SetHideOffline(1);  // rows: [h] [h] Al Bo Cy
    }

    int Middle(int row) { return row * control_.GetRowHeight() + control_.GetRowHeight() / 2; }
    // Invalidate only marks a repaint; Idle lets the message loop perform it.
    void Repaint() {
        control_.Invalidate();
        driver_.Idle();
    }

    std::unique_ptr<DrawnContact> contacts_[3] = {std::make_unique<DrawnContact>(u"Al"),
                                                  std::make_unique<DrawnContact>(u"Bo"),
                                                  std::make_unique<DrawnContact>(u"Cy")};
};

TEST_F(DrawnRows, UnselectedRowsAreDrawnOnceIntoTheirCachedImage) {
    CreateControl();
    DrawnContact& bo = *contacts_[1];
    // Bo is drawn once, at creation, into an image of one row, so its rect starts at 0,0 rather
    // than at its row's position.
    ASSERT_EQ(bo.requests.size(), 1u);
    const RECT rect = bo.requests[0].rect;
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, control_.GetRowHeight());
    EXPECT_EQ(bo.requests[0].selected, 0);
    EXPECT_EQ(bo.requests[0].showStatusIcon, 1);
    EXPECT_EQ(Pixel(100, Middle(3)), 0xFFFFFFu);
    // Two repaints reuse the cached image, so Bo still has one request.
    Repaint();
    Repaint();
    EXPECT_EQ(bo.requests.size(), 1u);
    EXPECT_EQ(TextsOfRow(3), Texts{u"Bo"});
}

TEST_F(DrawnRows, SelectedRowIsDrawnAnewAtEveryPaint) {
    CreateControl();
    Tap(100, Middle(3));
    const std::size_t before = contacts_[1]->requests.size();
    Repaint();
    Repaint();
    // A selected row gets a draw request at every paint, at its real position in the list.
    ASSERT_EQ(contacts_[1]->requests.size(), before + 2);
    const CDrawInfo& last = contacts_[1]->requests.back();
    EXPECT_EQ(last.selected, 1);
    EXPECT_EQ(last.rect.top, 3 * control_.GetRowHeight());
    EXPECT_EQ(Pixel(100, Middle(3)), 0x000080u);
}

TEST_F(DrawnRows, APaintTheListDidNotAskForCopiesItsKeptPicture) {
    CreateControl();
    Tap(100, Middle(3));
    const std::size_t before = contacts_[1]->requests.size();
    // An invalidation from outside the control brings no new draw requests; the last picture is
    // copied back.
    InvalidateRect(Window(), nullptr, TRUE);  // as when a window over the list goes away
    driver_.Idle();
    EXPECT_EQ(contacts_[1]->requests.size(), before);
    EXPECT_EQ(Pixel(100, Middle(3)), 0x000080u);
    EXPECT_EQ(TextsOfRow(4), Texts{u"Cy"});
}

TEST_F(DrawnRows, ResizeAndFontChangeMakeEveryImageAgain) {
    CreateControl(200);
    DrawnContact& cy = *contacts_[2];
    // The rect width of the first image, to compare with the one after the resize.
    const LONG firstWidth = cy.requests.back().rect.right;
    SetWindowPos(Window(), nullptr, 0, 0, 240, kListHeight, SWP_NOMOVE | SWP_NOZORDER);
    driver_.Idle();
    // The resize to 240 makes Cy's image again, wider than before.
    ASSERT_EQ(cy.requests.size(), 2u);
    EXPECT_GT(cy.requests.back().rect.right, firstWidth);
    control_.SetFont({-20, u"Tahoma"});
    Repaint();
    // The font change makes the image again at the new row height.
    ASSERT_EQ(cy.requests.size(), 3u);
    EXPECT_EQ(cy.requests.back().font, (FontDescription{-20, u"Tahoma"}));
    EXPECT_EQ(cy.requests.back().rect.bottom, control_.GetRowHeight());
}

TEST_F(DrawnRows, UnreadIconBlinksAtOneHertzOnThePinnedRowOnly) {
    CreateControl();
    // An unread message pins Cy to the top row under the headers, and its status icon gives way to
    // the unread icon.
    control_.MessageArrived(contacts_[2].get());  // rows: [h] [h] Cy Al Bo
    driver_.Idle();
    EXPECT_EQ(contacts_[2]->requests.back().showStatusIcon, 0);
    // One pixel below the top of row 2 plus half of the icon; a row height of 18 gives 36 + 1 + 8
    // = 45.
    const int iconY = 2 * control_.GetRowHeight() + 1 + 8;
    const int unpinnedY = 3 * control_.GetRowHeight() + 1 + 8;
    std::string seen;
    // Four samples one blink period apart: the pinned row alternates, starting with the icon
    // shown, while row 3 never shows it.
    for (int tick = 0; tick < 4; ++tick) {
        seen += Pixel(12, iconY) == kUnreadIconPixel ? '1' : '0';
        EXPECT_NE(Pixel(12, unpinnedY), kUnreadIconPixel);
        driver_.Wait(kBlinkPeriodMs);
    }
    EXPECT_EQ(seen, "1010");
}

TEST_F(DrawnRows, WithoutPinnedContactsTheTimerDoesNotRepaint) {
    CreateControl();
    const std::size_t before = contacts_[0]->requests.size();
    driver_.Wait(2000);
    // Tapping row 2 selects Al, and that paint adds a request.
    Tap(100, Middle(2));  // selected rows are drawn at every paint
    const std::size_t afterTap = contacts_[0]->requests.size();
    driver_.Wait(2000);
    // Two seconds of timer ticks add no request even for the selected row, so the timer does not
    // repaint.
    EXPECT_EQ(contacts_[0]->requests.size(), afterTap);
    EXPECT_GT(afterTap, before);
}

TEST_F(DrawnRows, AddedContactAppearsAfterTheNextIdlePaint) {
    CreateControl();
    // Ed lives on the stack, so it is deleted from the control before the test ends.
    DrawnContact extra(u"Ed");
    control_.AddContact(&extra);
    // Adding a contact only marks the repaint.
    EXPECT_TRUE(control_.IsRepaintPending());
    driver_.Idle();
    EXPECT_EQ(TextsOfRow(5), Texts{u"Ed"});
    control_.DeleteContact(&extra);
    driver_.Idle();
    EXPECT_TRUE(TextsOfRow(5).empty());
}

class EmptyList : public ControlWindow {};

// The line an empty list shows is drawn in the list's font, and follows it when it changes.
TEST_F(EmptyList, HintFollowsTheListsFont) {
    const std::u16string hint = u"Not connected";
    control_.SetEmptyListHint(hint.c_str());
    // The font is set before the window exists; the hint must still use it.
    control_.SetFont({-12, u"Tahoma"});
    CreateControl();
    const std::optional<RECT> small = FindText(hint);
    ASSERT_TRUE(small);
    // A larger font widens the hint's rect, and going back to 12 restores the first width, so the
    // hint follows every change.
    control_.SetFont({-24, u"Tahoma"});
    driver_.Idle();
    const std::optional<RECT> large = FindText(hint);
    ASSERT_TRUE(large);
    EXPECT_GT(large->right - large->left, small->right - small->left);
    control_.SetFont({-12, u"Tahoma"});
    driver_.Idle();
    const std::optional<RECT> again = FindText(hint);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->right - again->left, small->right - small->left);
}

// Forty contacts in no group: far more rows than the window shows.
class LongList : public ControlWindow {
  protected:
    void SetUp() override {
        ControlWindow::SetUp();
        for (int index = 0; index < 40; ++index) {
            // Three digits for each index 0 to 39, so the names C100 to C139 sort in index order.
            const std::string digits = std::to_string(100 + index);
            names_.push_back(u"C" + std::u16string(digits.begin(), digits.end()));
            contacts_.push_back(std::make_unique<DrawnContact>(names_.back().c_str()));
            control_.AddContact(contacts_.back().get());
        }
        control_.SetShowGroups(0);
        control_.SetHideOffline(1);  // rows: [h] [h] C100 ... C139
        CreateControl();
    }

    // The client rect's top is 0, so its bottom is the height.
    int ClientHeight() {
        RECT client{};
        GetClientRect(Window(), &client);
        return client.bottom;
    }

    std::vector<std::u16string> names_;
    std::vector<std::unique_ptr<DrawnContact>> contacts_;
};

TEST_F(LongList, ScrollRangeCoversEveryRow) {
    // Two headers and 40 contacts make 42 rows; with a row height of 18 and a client height of 200
    // the range ends at 756 - 200 = 556.
    EXPECT_EQ(ScrollMax(), 42 * control_.GetRowHeight() - ClientHeight());
}

TEST_F(LongList, ScrollBarMovesByLineAndPageAndStopsAtTheEnds) {
    const int rowHeight = control_.GetRowHeight();
    // A line moves by one row height and a page by the client height; LINEUP at 0 stays at 0, and
    // a thumb position of 5000 stops at the maximum.
    Scroll(SB_LINEDOWN);
    EXPECT_EQ(ScrollPos(), rowHeight);
    Scroll(SB_PAGEDOWN);
    EXPECT_EQ(ScrollPos(), rowHeight + ClientHeight());
    Scroll(SB_PAGEUP);
    Scroll(SB_LINEUP);
    EXPECT_EQ(ScrollPos(), 0);
    Scroll(SB_LINEUP);
    EXPECT_EQ(ScrollPos(), 0);
    Scroll(SB_THUMBPOSITION, 5000);
    EXPECT_EQ(ScrollPos(), ScrollMax());
    EXPECT_EQ(control_.GetSelectedRow(), 0);  // scrolling leaves the selection
    // The last row, 41, holds C139.
    EXPECT_EQ(TextsOfRow(41), Texts{u"C139"});
}

TEST_F(LongList, PaintStopsAtTheFirstRowBelowTheWindow) {
    // With a client height of 200 and rows of 18: 200 / 18 + 1 = 12 rows walked.
    const int visibleRows = ClientHeight() / control_.GetRowHeight() + 1;
    // The painter counts the rows it walked: the two headers and the contacts down to the
    // first one below the window.
    EXPECT_EQ(control_.GetRowsLaidOut(), visibleRows);
    // C139 lies far below the window, so it was never drawn.
    EXPECT_TRUE(contacts_[39]->requests.empty());
}

TEST_F(LongList, DownBeyondTheWindowScrollsTheRowIntoView) {
    const int rowHeight = control_.GetRowHeight();
    // Enough presses to select the row just past the ones counted at 354.
    const int pressesToLeave = ClientHeight() / rowHeight + 1;
    for (int press = 0; press < pressesToLeave; ++press) {
        Key("down");
    }
    const int selected = control_.GetSelectedRow();
    EXPECT_EQ(selected, pressesToLeave);
    // The list scrolls just far enough for the row's bottom to meet the window's bottom; row 12 of
    // 18 pixels in 200 gives 13 * 18 - 200 = 34.
    EXPECT_EQ(ScrollPos(), (selected + 1) * rowHeight - ClientHeight());
    // Rows are offset by the two headers.
    const std::u16string& name = names_[static_cast<std::size_t>(selected - 2)];
    EXPECT_EQ(TextsOfRow(selected), Texts{name});
    // A tap at y 0 hits the row at the scroll position, for example 34 / 18 = 1.
    Tap(100, 0);  // the top row in view
    EXPECT_EQ(control_.GetSelectedRow(), ScrollPos() / rowHeight);
}

TEST_F(LongList, ShortListHasNoScrollRange) {
    for (auto& contact : contacts_) {
        control_.DeleteContact(contact.get());
    }
    // Only the two headers remain, shorter than the window, so there is no range.
    EXPECT_EQ(ScrollMax(), 0);
}

class MenuBar : public ControlWindow {
  protected:
    void SetUp() override {
        ControlWindow::SetUp();
        Add(u"Ann", u"Friends");
        Attach();
        // Registered before the window is created, so the rebuild at creation is recorded as well.
        control_.SetMenuBarRebuilder(
            [this](CContactListCtrl& control, HWND parent, CItemInterface* row) {
                EXPECT_EQ(&control, &control_);
                EXPECT_EQ(parent, parent_);
                rows_.push_back(row == nullptr ? "none" : NameOf(row));
            });
        CreateControl();
    }

    std::vector<std::string> rows_;
};

// Creation records no row, Down Ann, Up Friends; the rebuild after Attach keeps Friends, while
// each display switch rebuilds without a row.
TEST_F(MenuBar, IsRebuiltForEachSelectionAndWithoutARowAfterSwitches) {
    Key("down");
    Key("up");
    Attach();
    control_.SetHideOffline(1);
    control_.SetShowGroups(1);
    EXPECT_EQ(rows_,
              (std::vector<std::string>{"none", "Ann", "Friends", "Friends", "none", "none"}));
}

TEST_F(MenuBar, RecordedMenuBarIsDestroyedWithTheControlWindow) {
    // A popup window from the fixture, standing as the menu bar the control records.
    HWND bar = CreatePopup();
    ASSERT_NE(bar, nullptr);
    control_.SetMenuBar(bar);
    // Destroying the control's window destroys the recorded bar and clears the control's handle.
    DestroyWindow(Window());
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(control_.GetWindow(), nullptr);
    control_.Invalidate();  // no window: nothing to do
}

}  // namespace
}  // namespace nuv::test
