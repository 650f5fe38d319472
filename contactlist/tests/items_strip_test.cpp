/*
 * Tests the items strip: a control of one row that draws the current contact of a conversation,
 * with arrows to step to the others. It sits in a parent window whose class records WM_COMMAND
 * into a shared recorder, above two tab stops. Each test adds DrawnContacts, which record their
 * draw requests, then uses the automation driver for keys, taps, focus and idle painting before
 * checking the current contact, the parent's notifications, pixels and drawn texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CCLItemsList.h"
#include "recording_class.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "window_fixture.h"

namespace nuv::test {
namespace {

// The strip's size as SetUp creates it; the arrow zone and tap positions are derived from it.
constexpr int kStripWidth = 240;
constexpr int kStripHeight = 20;
constexpr std::uint32_t kFocusFramePixel = 0x00FF00;

using namespace message_sequence;

// The notifications the strip's parent received.
Recorder& Notifications() {
    // One recorder for every test, since the parent's window class records into it; SetUp clears
    // it.
    static Recorder notifications;
    return notifications;
}

// The parent and the two tab stops share this recording class.
constexpr LPCWSTR kStripParentClass = u"Items Strip Test Parent";

// A strip of 240 x 20 at the top of a parent window, above two tab stops, with Ann, Bob and
// Cid ready to be added.
class Strip : public testing::Test {
  protected:
    void SetUp() override {
        Notifications().Clear();
        parent_ =
            CreateWindowExW(0, RecordingClass(kStripParentClass, Notifications(), {WM_COMMAND}),
                            u"Conversation", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        // Create returns 1 on success.
        ASSERT_EQ(
            strip_.Create(WS_VISIBLE | WS_TABSTOP, {0, 0, kStripWidth, kStripHeight}, parent_), 1);
        // Created after the strip, so the tab order runs strip, then y 40, then y 80.
        firstTabStop_ = Child(40);
        lastTabStop_ = Child(80);
        // Lets the first paint finish before any test reads the screen.
        driver_.Idle();
    }
    void TearDown() override {
        // The tab stops are children of the parent and go with it.
        DestroyWindow(parent_);
        driver_.Idle();
    }

    HWND Child(int top) {
        return CreateWindowExW(0, kStripParentClass, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0,
                               top, 100, 30, parent_, nullptr, nullptr, nullptr);
    }

    void AddAll(std::initializer_list<DrawnContact*> contacts) {
        for (DrawnContact* contact : contacts) {
            // False adds each contact without making it current.
            strip_.AddItem(contact, false);
        }
    }

    POINT ToScreen(int x, int y) {
        POINT point{x, y};
        ClientToScreen(strip_.GetWindow(), &point);
        return point;
    }
    std::uint32_t Pixel(int x, int y) {
        const POINT point = ToScreen(x, y);
        // Masks off the top byte so only the colour is compared.
        return driver_.Screen().Row(point.y)[point.x] & 0xFFFFFF;
    }
    void Tap(int x) {
        // Taps on the strip's middle line, y 10.
        const POINT point = ToScreen(x, kStripHeight / 2);
        driver_.Tap(point.x, point.y);
    }
    void Focus() {
        SetFocus(strip_.GetWindow());
        driver_.Idle();
    }
    bool Shows(const std::u16string& text) {
        for (const auto& record : driver_.Screen().Texts()) {
            if (record.text == text) {
                return true;
            }
        }
        return false;
    }

    // Declared before strip_, so the contacts outlive it on destruction.
    DrawnContact ann_{u"Ann"};
    DrawnContact bob_{u"Bob"};
    DrawnContact cid_{u"Cid"};
    CCLItemsList strip_;
    HWND parent_ = nullptr;
    HWND firstTabStop_ = nullptr;
    HWND lastTabStop_ = nullptr;
    platform::automation::Driver driver_;
};

TEST_F(Strip, AddingKeepsOrderWithoutDuplicatesAndCanStillMakeCurrent) {
    strip_.AddItem(&ann_, true);
    strip_.AddItem(&bob_, false);
    strip_.AddItem(&ann_, false);
    EXPECT_EQ(strip_.GetItems(), (std::vector<CCLItem*>{&ann_, &bob_}));
    EXPECT_EQ(strip_.GetCurrent(), &ann_);
    // Making an item current that is already in the strip changes the current item without
    // duplicating it.
    strip_.AddItem(&bob_, true);
    EXPECT_EQ(strip_.GetItems(), (std::vector<CCLItem*>{&ann_, &bob_}));
    EXPECT_EQ(strip_.GetCurrent(), &bob_);
}

TEST_F(Strip, CurrentContactIsDrawnAsARowWithItsStatusIcon) {
    strip_.AddItem(&ann_, true);
    // SetCurrent draws at once, over the whole strip, unselected, with the status icon and a 16
    // Tahoma font.
    strip_.SetCurrent(&ann_);
    ASSERT_FALSE(ann_.requests.empty());
    const CDrawInfo& request = ann_.requests.back();
    EXPECT_EQ(request.rect.left, 0);
    EXPECT_EQ(request.rect.right, kStripWidth);
    EXPECT_EQ(request.rect.bottom, kStripHeight);
    EXPECT_EQ(request.selected, 0);
    EXPECT_EQ(request.showStatusIcon, 1);
    EXPECT_EQ(request.font, (FontDescription{16, u"Tahoma"}));
    driver_.Idle();
    EXPECT_TRUE(Shows(u"Ann"));
}

TEST_F(Strip, ArrowsAppearOnlyWithSeveralContactsAndWhiteStaysTransparent) {
    AddAll({&ann_});
    strip_.SetCurrent(&ann_);
    driver_.Idle();
    // With one contact there are no arrows, so Ann's row shows at x 225.
    EXPECT_EQ(Pixel(kStripWidth - 15, 10), 0xFFFFFFu);  // Ann's white row, no arrow
    AddAll({&bob_});
    strip_.SetCurrent(&ann_);
    driver_.Idle();
    EXPECT_EQ(Pixel(kStripWidth - 15, 10), kLeftArrowPixel);
    EXPECT_EQ(Pixel(kStripWidth - 5, 10), kRightArrowPixel);
    // The arrow image's white pixels are not drawn, so the row shows through.
    EXPECT_EQ(Pixel(kStripWidth - 20, 0), 0xFFFFFFu);
}

// A conversation that goes away behind the one in front (its contact was deleted) takes the
// arrows with it when it was the only other one.
TEST_F(Strip, ArrowsGoWhenTheOtherContactIsRemoved) {
    AddAll({&ann_, &bob_});
    strip_.SetCurrent(&ann_);
    driver_.Idle();
    strip_.RemoveItem(&bob_);
    driver_.Idle();
    EXPECT_EQ(Pixel(kStripWidth - 15, 10), 0xFFFFFFu);
    EXPECT_EQ(Pixel(kStripWidth - 5, 10), 0xFFFFFFu);
    EXPECT_TRUE(Shows(u"Ann"));
}

TEST_F(Strip, FocusFrameFollowsTheKeyboardFocus) {
    AddAll({&ann_});
    strip_.SetCurrent(&ann_);
    driver_.Idle();
    EXPECT_NE(Pixel(0, 10), kFocusFramePixel);
    Focus();
    // The frame covers the left edge and the top edge.
    EXPECT_EQ(Pixel(0, 10), kFocusFramePixel);
    EXPECT_EQ(Pixel(120, 0), kFocusFramePixel);
    SetFocus(lastTabStop_);
    driver_.Idle();
    EXPECT_NE(Pixel(0, 10), kFocusFramePixel);
}

TEST_F(Strip, WithNoCurrentContactOnlyTheArrowsAndTheFrameAreDrawn) {
    // No contact is made current, so none is ever drawn.
    AddAll({&ann_, &bob_});
    Focus();
    EXPECT_TRUE(ann_.requests.empty());
    EXPECT_TRUE(bob_.requests.empty());
    EXPECT_EQ(Pixel(kStripWidth - 5, 10), kRightArrowPixel);
    EXPECT_EQ(Pixel(0, 10), kFocusFramePixel);
}

// Left and Right walk the list in a ring; each step tells the parent the new contact.
TEST_F(Strip, KeysStepThroughTheListInARing) {
    struct Case {
        int contacts;
        int current;
        const char* key;
        int expected;
    };
    // From the last contact Right wraps to the first, and from the first Left wraps to the last;
    // with one contact a step lands on the same contact and the parent is still told.
    const Case cases[] = {
        {3, 0, "right", 1}, {3, 2, "right", 0}, {3, 1, "left", 0},
        {3, 0, "left", 2},  {1, 0, "right", 0}, {1, 0, "left", 0},
    };
    DrawnContact* all[] = {&ann_, &bob_, &cid_};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contacts) + " contacts, from " + std::to_string(c.current) +
                     " " + c.key);
        // Removing all three restores the start for each case.
        for (DrawnContact* contact : all) {
            strip_.RemoveItem(contact);
        }
        for (int i = 0; i < c.contacts; ++i) {
            strip_.AddItem(all[i], i == c.current);
        }
        Focus();
        // Cleared after Focus so only the key's notification remains.
        Notifications().Clear();
        driver_.Key(c.key);
        EXPECT_EQ(strip_.GetCurrent(), all[c.expected]);
        EXPECT_SEQUENCE(
            Notifications(), "the new current contact",
            {{WM_COMMAND, kSent | kWParam | kLParam, MAKEWPARAM(kItemsListId, kItemsListSelChange),
              reinterpret_cast<LPARAM>(all[c.expected])}});
        EXPECT_TRUE(Shows(all[c.expected]->GetDisplayName().Str()));
    }
}

// The arrows take the last 20 pixels: the left half steps back, the right half forward, and
// the line between them (right - 10) does nothing.
TEST_F(Strip, TapsAtTheArrowZones) {
    struct Case {
        int x;
        CCLItem* expected;
    };
    // With Bob current, x 0 to 220 is the row, 221 to 229 steps back to Ann, 230 is the dividing
    // line, and 231 to 239 steps on to Cid.
    const Case cases[] = {
        {0, &bob_},   {219, &bob_}, {220, &bob_}, {221, &ann_},
        {229, &ann_}, {230, &bob_}, {231, &cid_}, {239, &cid_},
    };
    AddAll({&ann_, &bob_, &cid_});
    for (const Case& c : cases) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        strip_.SetCurrent(&bob_);
        Notifications().Clear();
        Tap(c.x);
        EXPECT_EQ(strip_.GetCurrent(), c.expected);
        // Any step sends exactly one WM_COMMAND; the other taps send none.
        EXPECT_SEQUENCE(Notifications(), "a step or none",
                        c.expected == &bob_ ? Sequence{} : Sequence{{WM_COMMAND, kSent}});
    }
}

TEST_F(Strip, WithOneContactTapsDoNothing) {
    strip_.AddItem(&ann_, true);
    // Taps in both arrow zones; unlike keys with one contact, taps send no notification.
    Tap(kStripWidth - 2);
    Tap(kStripWidth - 15);
    EXPECT_EQ(strip_.GetCurrent(), &ann_);
    EXPECT_SEQUENCE(Notifications(), "one contact", {});
}

TEST_F(Strip, ATapGivesTheStripTheKeys) {
    AddAll({&ann_, &bob_});
    strip_.SetCurrent(&ann_);
    SetFocus(lastTabStop_);
    // A tap on the row moves the focus to the strip, so the next key steps from Ann.
    Tap(50);
    EXPECT_EQ(GetFocus(), strip_.GetWindow());
    driver_.Key("right");
    EXPECT_EQ(strip_.GetCurrent(), &bob_);
}

TEST_F(Strip, RemovedCurrentContactStaysCurrentButIsNeitherSteppedFromNorDrawn) {
    AddAll({&ann_, &bob_});
    strip_.SetCurrent(&ann_);
    strip_.RemoveItem(&ann_);
    EXPECT_EQ(strip_.GetCurrent(), &ann_);
    EXPECT_EQ(strip_.GetItems(), std::vector<CCLItem*>{&bob_});
    Focus();
    ann_.requests.clear();
    // The removed current contact is not stepped from.
    driver_.Key("right");
    EXPECT_EQ(strip_.GetCurrent(), &ann_);
    EXPECT_SEQUENCE(Notifications(), "no step from a removed contact", {});
    // Its protocol may free a contact once it left the list: it is never drawn again.
    InvalidateRect(strip_.GetWindow(), nullptr, TRUE);
    driver_.Idle();
    EXPECT_TRUE(ann_.requests.empty());
    EXPECT_FALSE(Shows(u"Ann"));
}

TEST_F(Strip, UpAndDownMoveTheFocusToTheParentsTabStops) {
    Focus();
    driver_.Key("down");
    EXPECT_EQ(GetFocus(), firstTabStop_);
    Focus();
    driver_.Key("up");
    EXPECT_EQ(GetFocus(), lastTabStop_) << "the strip is the first tab stop: up wraps round";
}

TEST_F(Strip, TheDialogPassesEveryKey) {
    // Asks for all keys so dialog navigation does not take the arrows and Enter.
    EXPECT_EQ(SendMessageW(strip_.GetWindow(), WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
}

TEST_F(Strip, DestroyingTheWindowForgetsItsHandle) {
    DestroyWindow(strip_.GetWindow());
    EXPECT_EQ(strip_.GetWindow(), nullptr);
}

}  // namespace
}  // namespace nuv::test
