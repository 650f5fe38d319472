// Soft keys, the popups they open and the Back key, as message sequences at the owner.
#include <string>

#include "aygshell/menu_bar.h"
#include "menu/open_menus.h"
#include "shell_test_fixture.h"

namespace platform::aygshell {
namespace {

using namespace message_sequence;

// Flattens the popups that are open right now into their item texts, in the order
// menu::OpenMenuItems gives them, with each separator written as "-". The result is empty when
// nothing is open, which the tests use to check that a popup closed.
std::vector<std::u16string> OpenTexts() {
    std::vector<std::u16string> texts;
    for (const menu::OpenMenuItem& item : menu::OpenMenuItems()) {
        texts.push_back(item.separator ? u"-" : item.text);
    }
    return texts;
}

// Returns the centre of the first open item whose text matches, using integer halves. For example,
// a rect from left 10 to right 131 gives x = 70.
POINT ItemCentre(const std::u16string& text) {
    for (const menu::OpenMenuItem& item : menu::OpenMenuItems()) {
        if (item.text == text) {
            return {(item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2};
        }
    }
    // The failure does not stop the test, and {0, 0} comes back. A later tap therefore lands in
    // the screen's corner rather than on an item.
    ADD_FAILURE() << "no open item";
    return {0, 0};
}

using MenuBarTest = ShellTest;

// The bar must sit flush on the screen's bottom edge and be exactly MenuBarHeight tall. Buttons
// and submenus are addressed by the key's command id, so the unknown id 4242 fails both lookups.
TEST_F(MenuBarTest, RecordBuildsKeysWithLabelsAtTheBottomOfTheScreen) {
    HWND bar = CreateBar(fixture::kTwoKeyBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SHFindMenuBar(main_), bar);
    RECT rect;
    GetWindowRect(bar, &rect);
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, MenuBarHeight());
    const std::vector<SoftKeyView> keys = SoftKeysOf(bar);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].text, u"Menu");
    EXPECT_LT(keys[0].rect.right, keys[1].rect.right);

    TBBUTTONINFOW info{};
    info.cbSize = kDeviceTbButtonInfoSize;
    info.dwMask = TBIF_TEXT;
    std::u16string text = u"Contact";
    // pszText points into a local string that lives until the test ends. The buffer therefore
    // stays valid for the synchronous SendMessageW.
    info.pszText = text.data();
    EXPECT_TRUE(
        SendMessageW(bar, TB_SETBUTTONINFO, fixture::kSecondKey, reinterpret_cast<LPARAM>(&info)));
    EXPECT_FALSE(SendMessageW(bar, TB_SETBUTTONINFO, 4242, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(SoftKeysOf(bar)[1].text, u"Contact");

    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETMENU, 0, 0));
    // In the fixture, kMainKey's key opens the bar menu's popup 0 and kSecondKey's key opens popup
    // 1. That is why each id must map to GetSubMenu at that position.
    EXPECT_EQ(reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, fixture::kMainKey)),
              GetSubMenu(menu, 0));
    EXPECT_EQ(reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, fixture::kSecondKey)),
              GetSubMenu(menu, 1));
    EXPECT_EQ(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 4242), 0);
    DestroyWindow(bar);
    // Destroying the bar must also forget it, so the owner has no bar afterwards.
    EXPECT_EQ(SHFindMenuBar(main_), nullptr);
}

TEST_F(MenuBarTest, LeftSoftKeyOpensThePopupAndTheTappedItemReachesTheOwner) {
    CreateBar(fixture::kOneKeyBar);
    std::vector<std::u16string> shown;
    // A queued step runs at the popup's idle point, inside the soft1 key press below. It can
    // therefore read the open items and tap About while the popup is still shown.
    steps_.Then([&] {
        shown = OpenTexts();
        const POINT about = ItemCentre(u"About");
        driver_.Tap(about.x, about.y);
    });
    driver_.Key("soft1");
    driver_.Idle();
    // The list is the fixture's main popup item for item, including its leading separator.
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"-", u"Show groups", u"Hide offline contacts",
                                                  u"Settings", u"About", u"-", u"Exit"}));
    EXPECT_SEQUENCE(
        Log().Only({WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND, WM_KEYDOWN}),
        "popup, then About", kPopupLoopSeq + Command(fixture::kAbout));
    EXPECT_TRUE(OpenTexts().empty());
}

TEST_F(MenuBarTest, TappingASoftKeyOpensItsPopupAndATapOutsideClosesIt) {
    HWND bar = CreateBar(fixture::kTwoKeyBar);
    bool open = false;
    steps_.Then([&] {
        open = !menu::OpenMenuItems().empty();
        // (120, 100) lies on the main window above the popup. The tap must close the popup without
        // choosing anything, so no WM_COMMAND may follow.
        driver_.Tap(120, 100);  // on the main window, outside the popup
    });
    // The second key's popup holds only a separator. The step detects that it opened by checking
    // that any item is showing.
    const POINT key = Centre(SoftKeysOf(bar)[1].rect);
    driver_.Tap(key.x, key.y);
    driver_.Idle();
    EXPECT_TRUE(open);
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "tap outside", {});
    EXPECT_TRUE(menu::OpenMenuItems().empty());
}

TEST_F(MenuBarTest, KeysWalkIntoASubmenuAndChooseACheckedItem) {
    HWND bar = CreateBar(fixture::kOneKeyBar);
    HMENU main =
        reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, fixture::kMainKey));
    HMENU status = CreatePopupMenu();
    AppendMenuW(status, MF_STRING, 12000, u"Online");
    AppendMenuW(status, MF_STRING | MF_CHECKED, 12001, u"Away");
    // Position 0 puts ICQ above the leading separator, so the first "down" lights it.
    InsertMenuW(main, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(status), u"ICQ");
    std::vector<menu::OpenMenuItem> submenu;
    steps_.Then([&] { driver_.Key("down"); });   // ICQ
    steps_.Then([&] { driver_.Key("right"); });  // opens it, Online lit
    steps_.Then([&] {
        for (const menu::OpenMenuItem& item : menu::OpenMenuItems()) {
            // Items at level 1 belong to the opened submenu. They are copied while it is still
            // open, because it has closed by the time the key press returns.
            if (item.level == 1) {
                submenu.push_back(item);
            }
        }
        driver_.Key("down");  // Away
    });
    steps_.Then([&] { driver_.Key("enter"); });
    driver_.Key("soft1");
    driver_.Idle();
    ASSERT_EQ(submenu.size(), 2u);
    EXPECT_FALSE(submenu[0].checked);
    EXPECT_TRUE(submenu[1].checked);
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "Away", Command(12001));
}

// A tap on an item with a submenu opens the submenu and nothing more: the release of the
// same tap picks nothing, even where the submenu lies under the finger. With no room on
// either side of the popup, the submenu stays off its item.
TEST_F(MenuBarTest, TappedSubmenuOpensOffItsItemAndTheReleasePicksNothing) {
    HWND bar = CreateBar(101);
    HMENU main = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 139));
    HMENU protocol = CreatePopupMenu();
    AppendMenuW(protocol, MF_STRING, 10000, u"Disconnect from the network");
    AppendMenuW(protocol, MF_STRING, 10001, u"Details");
    InsertMenuW(main, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(protocol), u"ICQ");
    RECT icq{};
    std::vector<menu::OpenMenuItem> afterTap;
    steps_.Then([&] {
        const POINT at = ItemCentre(u"ICQ");
        // This takes the first open item as ICQ, since ICQ was inserted at position 0 of the
        // popup.
        icq = menu::OpenMenuItems()[0].rect;
        driver_.Tap(at.x, at.y);
    });
    steps_.Then([&] {
        afterTap = menu::OpenMenuItems();
        const POINT details = ItemCentre(u"Details");
        driver_.Tap(details.x, details.y);
    });
    driver_.Key("soft1");
    driver_.Idle();

    int submenuItems = 0;
    for (const menu::OpenMenuItem& item : afterTap) {
        if (item.level == 1) {
            ++submenuItems;
            // Two rects overlap only if each one starts before the other ends on both axes. For
            // example, ICQ at {0,100,120,120} and a submenu item at {110,100,230,120} give
            // 110<120, 0<230, 100<120 and 100<120, which is an overlap and fails this check.
            EXPECT_FALSE(item.rect.left < icq.right && icq.left < item.rect.right &&
                         item.rect.top < icq.bottom && icq.top < item.rect.bottom)
                << "the submenu covers its parent item";
        }
    }
    EXPECT_EQ(submenuItems, 2);
    // A single command, from the second tap, shows that the release of the first tap picked
    // nothing.
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "only the second tap picks", Command(10001));
}

TEST_F(MenuBarTest, PlainSoftKeysSendTheirCommands) {
    CreateBar(fixture::kOkBackBar);
    driver_.Key("soft2");
    driver_.Key("soft1");
    driver_.Idle();
    // Plain keys send their own command ids in the order pressed: soft2 sends kPageBack, then
    // soft1 sends kOk.
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND, WM_KEYDOWN}), "right, then left",
                    Command(fixture::kPageBack) + Command(fixture::kOk));
}

TEST_F(MenuBarTest, OverriddenBackArrivesAsHotKeyAndNotAsAKey) {
    HWND bar = CreateBar(fixture::kBackBar);
    const LPARAM both =
        MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, SHMBOF_NODEFAULT | SHMBOF_NOTIFY);
    // Overriding the same key twice returns 0 the first time and 3 the second time.
    EXPECT_EQ(SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, both), 0);
    EXPECT_EQ(SendMessageW(bar, SHCMBM_OVERRIDEKEY, VK_TBACK, both), 3);
    driver_.Key("back");
    driver_.Idle();
    // With the override in place, press and release both reach the owner as sent WM_HOTKEY. The
    // modifiers are in lParam's low word and VK_ESCAPE is in its high word, and the release
    // carries MOD_KEYUP. No key message may appear.
    const Sequence seen = Log().Only({WM_HOTKEY, WM_KEYDOWN, WM_KEYUP});
    EXPECT_SEQUENCE(seen, "overridden Back",
                    {{WM_HOTKEY, kSent | kLParam, 0, MAKELPARAM(0, VK_ESCAPE)},
                     {WM_HOTKEY, kSent | kLParam, 0, MAKELPARAM(MOD_KEYUP, VK_ESCAPE)}});
    // This guards the seen[0] read below.
    ASSERT_FALSE(seen.empty());

    // Handed back to the focus window it becomes Backspace.
    Log().Clear();
    // Only the press is handed back. It must arrive at the focus window as a VK_BACK key-down
    // followed by a '\b' character.
    SHSendBackToFocusWindow(WM_HOTKEY, seen[0].wParam, seen[0].lParam);
    driver_.Idle();
    EXPECT_SEQUENCE(Log().Only({WM_KEYDOWN, WM_CHAR}), "handed back",
                    {{WM_KEYDOWN, kSent | kWParam, VK_BACK}, {WM_CHAR, kSent | kWParam, u'\b'}});
}

TEST_F(MenuBarTest, BackWithoutOverrideGoesToTheFocusWindow) {
    CreateBar(fixture::kBackBar);
    driver_.Key("back");
    driver_.Idle();
    // Without an override, Back reaches the focus window as a VK_ESCAPE key-down, and the owner
    // gets no hot key.
    EXPECT_SEQUENCE(Log().Only({WM_HOTKEY, WM_KEYDOWN}), "plain Back",
                    {{WM_KEYDOWN, kSent | kWParam, VK_ESCAPE}});
}

TEST_F(MenuBarTest, SoftKeysOfAnInactiveOwnerDoNothing) {
    CreateBar(fixture::kOkBackBar);
    // A disabled owner makes its soft keys inert. It is enabled again before the expectation, so
    // no failure can leave main_ disabled.
    EnableWindow(main_, FALSE);
    driver_.Key("soft1");
    driver_.Idle();
    EnableWindow(main_, TRUE);
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "inactive owner", {});
}

// A window behind a modal one that rebuilds its bar keeps it under the front window's bar.
TEST_F(MenuBarTest, ABarRebuiltBehindAModalWindowStaysUnderTheFrontBar) {
    CreateBar(fixture::kTwoKeyBar);
    HWND front = CreateWindowExW(0, u"ShellTestMain", u"front", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                 100, main_, nullptr, instance_, nullptr);
    ASSERT_NE(front, nullptr);
    // Disabling main_ makes front act as a modal window in front of it.
    EnableWindow(main_, FALSE);
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = front;
    info.nToolBarId = fixture::kOkBackBar;
    info.hInstRes = instance_;
    ASSERT_TRUE(SHCreateMenuBar(&info));
    const HWND frontBar = info.hwndMB;
    CreateBar(fixture::kTwoKeyBar);  // the window behind rebuilds its bar
    const POINT key = Centre(SoftKeysOf(frontBar)[0].rect);
    // The front bar's first key must still be the window hit at its own centre. This fails if the
    // rebuilt bar behind it is placed on top.
    EXPECT_EQ(WindowFromPoint(key), frontBar);
    EnableWindow(main_, TRUE);
    DestroyWindow(front);
}

TEST_F(MenuBarTest, BadRecordFailsCleanly) {
    SHMENUBARINFO info{};
    info.cbSize = sizeof(info);
    info.hwndParent = main_;
    info.nToolBarId = 4242;
    info.hInstRes = instance_;
    EXPECT_FALSE(SHCreateMenuBar(&info));
    // A failed create leaves hwndMB null.
    EXPECT_EQ(info.hwndMB, nullptr);
    info.nToolBarId = fixture::kOneKeyBar;
    // A valid id with a cbSize of 12 must still fail, so the size is checked on its own.
    info.cbSize = 12;
    EXPECT_FALSE(SHCreateMenuBar(&info));
}

}  // namespace
}  // namespace platform::aygshell

namespace platform::aygshell {
namespace {

TEST_F(MenuBarTest, ReturnCommandFlagHandsBackTheChoiceInsteadOfPostingIt) {
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 50000, u"Send message");
    AppendMenuW(popup, MF_STRING | MF_GRAYED, 50001, u"Delete");
    steps_.Then([&] {
        // The first "down" lights Send message and the second lights Delete. "enter" on the greyed
        // Delete keeps the menu open, "up" returns to Send message, and the last "enter" chooses
        // it.
        driver_.Key("down");
        driver_.Key("down");  // a greyed item can be lit but not chosen
        driver_.Key("enter");
        driver_.Key("up");
        driver_.Key("enter");
    });
    // With TPM_RETURNCMD the chosen id is the return value, here 50000. The step above runs inside
    // this call.
    const BOOL chosen = TrackPopupMenuEx(popup, TPM_RETURNCMD, 20, 60, main_, nullptr);
    steps_.Then([&] { driver_.Key("back"); });
    // Back dismisses the popup, so the call returns 0. Neither call may post a WM_COMMAND.
    const BOOL dismissed = TrackPopupMenuEx(popup, TPM_RETURNCMD, 20, 60, main_, nullptr);
    driver_.Idle();
    EXPECT_EQ(chosen, 50000);
    EXPECT_EQ(dismissed, 0);
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "choice handed back", {});
    DestroyMenu(popup);
}

}  // namespace
}  // namespace platform::aygshell
