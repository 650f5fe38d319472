// The list menu as a person uses it: the pad and taps move through the entries and their
// sub-lists, a pick reaches the selection handler, Back and the "ok" button close the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CListMenu.h"
#include "ListMenuNavigation.h"
#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/testing/drawn_text.h"
#include "platform/testing/idle_steps.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// --- Navigation rules ------------------------------------------------------------------

// Top list: Fonts (10005), Conversation > {Font (10006), Sending (10007)}, Smileys (10001).
CListMenuItems PageList() {
    CListMenuItems top;
    top.push_back(std::make_unique<CListMenuItem>(u"Fonts", 10005, nullptr));
    // An entry with id 0 and children; picking it opens its sub-list instead of handing it over.
    auto conversation = std::make_unique<CListMenuItem>(u"Conversation", 0, nullptr);
    conversation->children.push_back(std::make_unique<CListMenuItem>(u"Font", 10006, nullptr));
    conversation->children.push_back(std::make_unique<CListMenuItem>(u"Sending", 10007, nullptr));
    top.push_back(std::move(conversation));
    top.push_back(std::make_unique<CListMenuItem>(u"Smileys", 10001, nullptr));
    return top;
}

// SelectLast selects index 1000, past any list, to check clipping.
enum class Move { Up, Down, Pick, Back, SelectLast };

// A case: the moves from the start, then the title of the entry whose sub-list is shown, the
// selected index in the shown list, the ids handed over in order, and how many Backs were refused.
struct NavigationCase {
    const char* name;
    std::vector<Move> moves;
    std::u16string shownListOf;  // empty: the top list
    int selected;
    std::vector<UINT> picked;
    int backsRefused;  // Back on the top list
};

class ListMenuNavigationTable : public testing::TestWithParam<NavigationCase> {};

TEST_P(ListMenuNavigationTable, FollowsThePadRules) {
    const NavigationCase& test = GetParam();
    const CListMenuItems top = PageList();
    ListMenuNavigation navigation(top);
    std::vector<UINT> picked;
    int backsRefused = 0;
    for (const Move move : test.moves) {
        switch (move) {
            case Move::Up:
                navigation.Step(-1);
                break;
            case Move::Down:
                navigation.Step(1);
                break;
            case Move::SelectLast:
                navigation.Select(1000);
                break;
            case Move::Pick:
                // Activate gives the entry to hand over, or null when it opened a sub-list or
                // nothing is selected.
                if (CListMenuItem* item = navigation.Activate()) {
                    picked.push_back(item->id);
                }
                break;
            case Move::Back:
                // Back returns false on the top list, where there is nothing to close.
                backsRefused += navigation.Back() ? 0 : 1;
                break;
        }
    }
    const CListMenuItem* openedFrom = navigation.OpenedFrom();
    // OpenedFrom is null on the top list, compared here as an empty title.
    EXPECT_EQ(openedFrom != nullptr ? openedFrom->text.Str() : std::u16string(), test.shownListOf);
    EXPECT_EQ(navigation.Selected(), test.selected);
    EXPECT_EQ(picked, test.picked);
    EXPECT_EQ(backsRefused, test.backsRefused);
}

using M = Move;
// In the sub-list cases a pick inside the sub-list keeps it open, and Back restores the selection
// to index 1, the entry that opened it.
INSTANTIATE_TEST_SUITE_P(
    Moves, ListMenuNavigationTable,
    testing::Values(
        NavigationCase{"StartsOnTheFirstEntry", {}, u"", 0, {}, 0},
        NavigationCase{"UpStopsAtTheFirstEntry", {M::Up, M::Up}, u"", 0, {}, 0},
        NavigationCase{
            "DownStopsAtTheLastEntry", {M::Down, M::Down, M::Down, M::Down}, u"", 2, {}, 0},
        NavigationCase{"SelectionIsClippedToTheList", {M::SelectLast}, u"", 2, {}, 0},
        NavigationCase{"PickingAPlainEntryHandsItOver",
                       {M::Pick, M::Down, M::Down, M::Pick},
                       u"",
                       2,
                       {10005, 10001},
                       0},
        NavigationCase{
            "PickingASubListOpensItOnItsFirstEntry", {M::Down, M::Pick}, u"Conversation", 0, {}, 0},
        NavigationCase{"PicksInsideTheSubList",
                       {M::Down, M::Pick, M::Down, M::Pick, M::Up, M::Pick},
                       u"Conversation",
                       0,
                       {10007, 10006},
                       0},
        NavigationCase{"BackReturnsToTheEntryThatOpenedTheSubList",
                       {M::Down, M::Pick, M::Down, M::Back},
                       u"",
                       1,
                       {},
                       0},
        NavigationCase{"BackOnTheTopListIsRefused", {M::Down, M::Back, M::Back}, u"", 1, {}, 2}),
    [](const testing::TestParamInfo<NavigationCase>& test) { return test.param.name; });

// An empty list selects -1, and a step changes nothing; picking and asking for the opener give
// null.
TEST(ListMenuNavigation, AnEmptyListHasNoSelectionAndPicksNothing) {
    const CListMenuItems none;
    ListMenuNavigation navigation(none);
    navigation.Step(1);
    EXPECT_EQ(navigation.Selected(), -1);
    EXPECT_EQ(navigation.Activate(), nullptr);
    EXPECT_EQ(navigation.OpenedFrom(), nullptr);
}

// --- The list on screen ------------------------------------------------------------------

class PageMenu : public CListMenu {
  public:
    PageMenu() : CListMenu(u"Settings") {
        AddItem(u"Fonts", 10005);
        // The sub-list entries name this menu as owner; the nullptr between them adds no entry,
        // since one step down from Font reaches Sending.
        AddPopupItem(u"Conversation", {new CListMenuItem(u"Font", 10006, this), nullptr,
                                       new CListMenuItem(u"Sending", 10007, this)});
        AddItem(u"Smileys", 10001);
    }
    // Records each handed-over id and its owner so the tests can check both once Show returns.
    void OnSelect(CListMenuItem* item) override {
        picked.push_back(item->id);
        owners.push_back(item->owner);
    }

    std::vector<UINT> picked;
    std::vector<CListMenu*> owners;
};

class ListMenuWindow : public testing::Test {
  protected:
    void SetUp() override {
        // The virtual clock starting at 0 gives every run the same timing; TearDown puts the real
        // clock back.
        platform::Clock::Get().UseVirtual(0);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = u"ListMenuTestOwner";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        RegisterClassW(&windowClass);
        // The window the list is shown over; the list disables it while open and enables it again
        // on closing.
        owner_ = CreateWindowExW(0, u"ListMenuTestOwner", u"Owner", WS_VISIBLE, 0, 26, 240, 294,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner_);
        driver_.Idle();
        platform::Clock::Get().UseReal();
    }

    // The strings on screen, top to bottom.
    std::vector<std::u16string> Texts() {
        std::vector<std::u16string> texts;
        for (const auto& record : driver_.Screen().Texts()) {
            texts.push_back(record.text);
        }
        return texts;
    }
    bool Shows(const std::u16string& text) {
        return platform::testing::FindDrawnText(driver_.Screen(), text) != nullptr;
    }
    // Taps the middle of the first string on screen that reads `text`.
    void TapText(const std::u16string& text) {
        // An absent text fails the test instead of tapping an arbitrary point.
        const auto* record = platform::testing::FindDrawnText(driver_.Screen(), text);
        if (record == nullptr) {
            ADD_FAILURE() << "no text on screen reads the wanted entry";
            return;
        }
        driver_.Tap((record->rect.left + record->rect.right) / 2,
                    (record->rect.top + record->rect.bottom) / 2);
    }
    std::u16string Title(HWND window) {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }

    HWND owner_ = nullptr;
    PageMenu menu_;
    platform::automation::Driver driver_;
    platform::testing::IdleSteps steps_;
};

TEST_F(ListMenuWindow, PadWalksIntoASubListPicksAndBackCloses) {
    bool ownerDisabled = false;
    std::u16string topTitle, subTitle;
    std::vector<std::u16string> subTexts;
    // Show returns only after the list closes, so the keys are queued with steps_ beforehand and
    // run while the list is open.
    steps_.Then([&] {
        ownerDisabled = !IsWindowEnabled(owner_);
        topTitle = Title(menu_.GetHWND());
        EXPECT_TRUE(Shows(u"Fonts"));
        EXPECT_TRUE(Shows(u"Conversation"));
        EXPECT_TRUE(Shows(u"Smileys"));
        // Down and Enter open Conversation; Down and Enter pick Sending (10007); Back returns to
        // Settings with Conversation selected; Down reaches Smileys and Right picks it (10001);
        // the last Back closes the list.
        driver_.Key("down");
        driver_.Key("enter");
        subTitle = Title(menu_.GetHWND());
        subTexts = Texts();
        driver_.Key("down");
        driver_.Key("enter");
        driver_.Key("back");
        EXPECT_EQ(Title(menu_.GetHWND()), u"Settings");
        driver_.Key("down");
        driver_.Key("right");
        driver_.Key("back");
    });
    // Show returns 1 after Back closes the list, and the owner is enabled again.
    EXPECT_EQ(menu_.Show(owner_), 1);
    EXPECT_TRUE(steps_.Done());
    EXPECT_FALSE(steps_.GaveUp());
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(menu_.GetHWND(), nullptr);
    EXPECT_EQ(topTitle, u"Settings");
    EXPECT_EQ(subTitle, u"Conversation");
    EXPECT_NE(std::find(subTexts.begin(), subTexts.end(), u"Font"), subTexts.end());
    EXPECT_NE(std::find(subTexts.begin(), subTexts.end(), u"Sending"), subTexts.end());
    // The sub-list replaces the top entries on screen.
    EXPECT_EQ(std::find(subTexts.begin(), subTexts.end(), u"Fonts"), subTexts.end());
    EXPECT_EQ(menu_.picked, (std::vector<UINT>{10007, 10001}));
    // Sub-list entries report the menu itself as owner, like the top entries.
    EXPECT_EQ(menu_.owners, (std::vector<CListMenu*>{&menu_, &menu_}));
}

TEST_F(ListMenuWindow, TapsPickEntriesAndOpenSubLists) {
    steps_.Then([&] {
        // Tapping Smileys picks it; tapping Conversation opens its sub-list, where Font is picked;
        // Left goes back to the top list, where Fonts is picked.
        TapText(u"Smileys");
        TapText(u"Conversation");
        TapText(u"Font");
        driver_.Key("left");
        TapText(u"Fonts");
        // The navigation bar's "ok" button, at its right end.
        driver_.Tap(GetSystemMetrics(SM_CXSCREEN) - 4, 4);
    });
    // Show returning 1 after the tap on the button means that button closes the list.
    EXPECT_EQ(menu_.Show(owner_), 1);
    EXPECT_FALSE(steps_.GaveUp());
    EXPECT_EQ(menu_.picked, (std::vector<UINT>{10001, 10006, 10005}));
}

// A page opened by the selection handler runs over the list; afterwards the list has the
// keys again.
class DialogOpeningMenu : public PageMenu {
  public:
    void OnSelect(CListMenuItem* item) override {
        PageMenu::OnSelect(item);
        MessageBoxW(GetHWND(), u"Page", u"Page", MB_OK);
        // The steps after each message box press keys that must reach the list, which they do
        // because focus comes back here.
        SetFocus();
    }
};

TEST_F(ListMenuWindow, SetFocusGivesTheKeysBackAfterAPage) {
    DialogOpeningMenu menu;
    // Steps run in order: Enter picks Fonts and opens the box, Answer closes it, two Downs reach
    // Smileys, whose box is answered too, and Back closes the list.
    steps_.Then([&] { driver_.Key("enter"); });
    steps_.Then([&] { driver_.Answer("ok"); });
    steps_.Then([&] {
        driver_.Key("down");
        driver_.Key("down");
        driver_.Key("enter");
    });
    steps_.Then([&] { driver_.Answer("ok"); });
    steps_.Then([&] { driver_.Key("back"); });
    EXPECT_EQ(menu.Show(owner_), 1);
    EXPECT_FALSE(steps_.GaveUp());
    EXPECT_EQ(menu.picked, (std::vector<UINT>{10005, 10001}));
}

TEST_F(ListMenuWindow, ManyEntriesScrollToKeepTheSelectionOnScreen) {
    CListMenu menu(u"Long");
    // Thirty entries are more than fit on screen, so the last starts out of view.
    for (UINT id = 1; id <= 30; ++id) {
        const std::string number = std::to_string(id);
        menu.AddItem(CString(u"Entry ") + CString(std::u16string(number.begin(), number.end())),
                     id);
    }
    steps_.Then([&] {
        EXPECT_TRUE(Shows(u"Entry 1"));
        EXPECT_FALSE(Shows(u"Entry 30"));
        // 29 steps from Entry 1 reach Entry 30, scrolling until Entry 1 is gone.
        for (int i = 0; i < 29; ++i) {
            driver_.Key("down");
        }
        EXPECT_TRUE(Shows(u"Entry 30"));
        EXPECT_FALSE(Shows(u"Entry 1"));
        driver_.Key("back");
    });
    EXPECT_EQ(menu.Show(owner_), 1);
    EXPECT_FALSE(steps_.GaveUp());
}

}  // namespace
