// The Win32 menu calls: building popups, finding items by command through submenus, item
// information, check and grey states, and handles that stop working once destroyed.
#include <gtest/gtest.h>

#include <string>

#include "win32/menu.h"

namespace {

// The root holds a separator, "Show groups" (32784) and a popup over sub_, which holds 12000 and a
// checked 12001, so positions 0, 1 and 2 are separator, command and popup.
class MenuApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = CreatePopupMenu();
        sub_ = CreatePopupMenu();
        ASSERT_TRUE(AppendMenuW(sub_, MF_STRING, 12000, u"Online"));
        ASSERT_TRUE(AppendMenuW(sub_, MF_STRING | MF_CHECKED, 12001, u"Away"));
        ASSERT_TRUE(AppendMenuW(root_, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuW(root_, MF_STRING, 32784, u"Show groups"));
        ASSERT_TRUE(AppendMenuW(root_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub_), u"ICQ"));
    }
    // Destroying the root also destroys sub_ while it is still attached, as a later test shows, so
    // only root_ is destroyed here.
    void TearDown() override { DestroyMenu(root_); }

    // Reads by position (TRUE) into a 64-character buffer, so longer texts come back cut.
    std::u16string TextAt(HMENU menu, UINT position) {
        WCHAR buffer[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_TYPE;
        info.dwTypeData = buffer;
        info.cch = 64;
        EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
        return buffer;
    }

    HMENU root_ = nullptr;
    HMENU sub_ = nullptr;
};

// Inserting at position 1 pushes "Show groups" to position 2 and makes four items. A position past
// the end, 99, appends, so "Exit" lands at position 4.
TEST_F(MenuApiTest, InsertByPositionPutsPopupsWhereAsked) {
    HMENU conversations = CreatePopupMenu();
    AppendMenuW(conversations, MF_STRING, 11000, u"Alice");
    ASSERT_TRUE(InsertMenuW(root_, 1, MF_BYPOSITION | MF_POPUP,
                            reinterpret_cast<UINT_PTR>(conversations), u"Chats"));
    ASSERT_EQ(GetMenuItemCount(root_), 4);
    EXPECT_EQ(GetSubMenu(root_, 1), conversations);
    EXPECT_EQ(TextAt(root_, 1), u"Chats");
    EXPECT_EQ(GetMenuItemID(root_, 2), 32784u);
    EXPECT_EQ(GetMenuItemID(root_, 1), 0xFFFFFFFFu);  // a popup has no command
    // Past the end appends.
    ASSERT_TRUE(InsertMenuW(root_, 99, MF_BYPOSITION | MF_STRING, 32786, u"Exit"));
    EXPECT_EQ(GetMenuItemID(root_, 4), 32786u);
}

// With FALSE the second argument is a command, and the search reaches 12001 inside sub_. The
// device's structure size is accepted for setting just as sizeof is for reading. An unknown
// command, 12999, makes the read fail.
TEST_F(MenuApiTest, ItemDataIsFoundByCommandInsideSubmenus) {
    MENUITEMINFOW info{};
    info.cbSize = kDeviceMenuItemInfoSize;
    info.fMask = MIIM_DATA;
    info.dwItemData = 0xC0FFEE;
    ASSERT_TRUE(SetMenuItemInfoW(root_, 12001, FALSE, &info));
    MENUITEMINFOW query{};
    query.cbSize = sizeof(query);
    query.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(root_, 12001, FALSE, &query));
    EXPECT_EQ(query.dwItemData, 0xC0FFEEu);
    EXPECT_FALSE(GetMenuItemInfoW(root_, 12999, FALSE, &query));
}

// A buffer of 5 holds 4 characters and the terminator, so "Hide offline contacts" reads back as
// "Hide", and cch reports the 4 copied.
TEST_F(MenuApiTest, TextIsReplacedAndCutToTheCallersBuffer) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    std::u16string text = u"Hide offline contacts";
    info.dwTypeData = text.data();
    ASSERT_TRUE(SetMenuItemInfoW(root_, 32784, FALSE, &info));
    EXPECT_EQ(TextAt(root_, 1), u"Hide offline contacts");

    WCHAR small[5] = {};
    MENUITEMINFOW query{};
    query.cbSize = sizeof(query);
    query.fMask = MIIM_TYPE;
    query.dwTypeData = small;
    query.cch = 5;
    ASSERT_TRUE(GetMenuItemInfoW(root_, 32784, FALSE, &query));
    EXPECT_EQ(std::u16string(small), u"Hide");
    EXPECT_EQ(query.cch, 4u);
}

// A cbSize of 12 matches no accepted structure size, so the call fails.
TEST_F(MenuApiTest, WrongStructureSizeIsRefused) {
    MENUITEMINFOW info{};
    info.cbSize = 12;
    info.fMask = MIIM_DATA;
    EXPECT_FALSE(SetMenuItemInfoW(root_, 32784, FALSE, &info));
}

// Each call returns the state before it, so the second call of each pair reports what the first
// one set. An unknown command gives 0xFFFFFFFF from CheckMenuItem and -1 from EnableMenuItem.
// Position 2 is the popup, whose state is 0.
TEST_F(MenuApiTest, CheckAndGreyReturnThePreviousState) {
    EXPECT_EQ(CheckMenuItem(root_, 32784, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(root_, 32784, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(root_, 12001, MF_UNCHECKED), MF_CHECKED);  // inside the submenu
    EXPECT_EQ(CheckMenuItem(root_, 4242, MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_EQ(EnableMenuItem(root_, 32784, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(root_, 32784, MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(root_, 4242, MF_GRAYED), -1);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoW(root_, 2, TRUE, &info));
    EXPECT_EQ(info.fState, 0u);
}

// Deleting the separator moves 32784 to position 0, so the popup is then at position 1. Deleting
// it destroys sub_, after which sub_ is refused. Position 5 is out of range and fails.
TEST_F(MenuApiTest, DeleteByPositionDestroysTheSubmenuAndStaleHandlesFail) {
    ASSERT_TRUE(DeleteMenu(root_, 0, MF_BYPOSITION));  // the separator
    EXPECT_EQ(GetMenuItemID(root_, 0), 32784u);
    ASSERT_TRUE(DeleteMenu(root_, 1, MF_BYPOSITION));  // the popup
    EXPECT_FALSE(IsMenu(sub_));
    EXPECT_FALSE(AppendMenuW(sub_, MF_STRING, 1, u"x"));
    EXPECT_FALSE(DeleteMenu(root_, 5, MF_BYPOSITION));
}

// RemoveMenu only detaches the popup, so the root no longer owns sub_ and the test destroys it
// itself.
TEST_F(MenuApiTest, RemoveKeepsTheSubmenuAlive) {
    ASSERT_TRUE(RemoveMenu(root_, 2, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub_));
    EXPECT_EQ(GetMenuItemCount(root_), 2);
    DestroyMenu(sub_);
}

// A second DestroyMenu on the same handle fails. A fresh root is created so that TearDown has a
// live menu to destroy.
TEST_F(MenuApiTest, DestroyingTheRootDestroysItsSubmenus) {
    ASSERT_TRUE(DestroyMenu(root_));
    EXPECT_FALSE(IsMenu(sub_));
    EXPECT_FALSE(DestroyMenu(root_));
    root_ = CreatePopupMenu();
}

// 0x1234 is no menu handle, so nothing is appended and the count stays 3.
TEST_F(MenuApiTest, AppendingAnUnknownPopupFails) {
    EXPECT_FALSE(AppendMenuW(root_, MF_POPUP, 0x1234, u"bad"));
    EXPECT_EQ(GetMenuItemCount(root_), 3);
}

}  // namespace
