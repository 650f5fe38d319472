// What a person sees: the text map and pixels of a soft-key bar with an open popup, a
// submenu and a check mark, and of the font page laid out from its template. Each scene is
// also written as a PNG to the test's temporary folder.
#include <filesystem>
#include <string>

#include "aygshell/menu_bar.h"
#include "menu/open_menus.h"
#include "platform/dialog_template.h"
#include "platform/testing/drawn_text.h"
#include "shell_test_fixture.h"

namespace platform::aygshell {
namespace {

// Builds the PNG path in the gtest temporary folder. For example, "popup_menu" becomes
// popup_menu.png there.
std::filesystem::path ScenePath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (name + ".png");
}

// Edges count as inside, so a text rect that exactly fills its item still passes.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Pixels of `color` in `area` of the screen.
int CountPixels(const gdi::Surface& screen, const RECT& area, std::uint32_t color) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // The mask drops the top byte of each pixel, so only the low 24 bits are compared with
            // color. The area is half-open: rows from top up to bottom, columns from left up to
            // right.
            count += (screen.Row(y)[x] & 0xFFFFFF) == color ? 1 : 0;
        }
    }
    return count;
}

using SceneTest = ShellTest;

// Both checked marks are set before the popup opens: Away in the submenu and Show groups in the
// main popup. Invisible is greyed, so the scene shows a checked item, a greyed item and a plain
// item.
TEST_F(SceneTest, PopupWithSubmenuAndCheckMarkAboveTheSoftKeys) {
    HWND bar = CreateBar(fixture::kTwoKeyBar);
    HMENU main =
        reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, fixture::kMainKey));
    HMENU status = CreatePopupMenu();
    AppendMenuW(status, MF_STRING, 12000, u"Online");
    AppendMenuW(status, MF_STRING | MF_CHECKED, 12001, u"Away");
    AppendMenuW(status, MF_STRING | MF_GRAYED, 12002, u"Invisible");
    InsertMenuW(main, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(status), u"ICQ");
    CheckMenuItem(main, fixture::kShowGroups, MF_CHECKED);

    std::vector<menu::OpenMenuItem> items;
    steps_.Then([&] {
        for (const menu::OpenMenuItem& item : menu::OpenMenuItems()) {
            // Tapping ICQ opens its submenu. The next step then sees level-0 and level-1 items
            // together.
            if (item.text == u"ICQ") {
                driver_.Tap((item.rect.left + item.rect.right) / 2,
                            (item.rect.top + item.rect.bottom) / 2);
            }
        }
    });
    steps_.Then([&] {
        items = menu::OpenMenuItems();
        const gdi::Surface& screen = driver_.Screen();
        driver_.Screenshot(ScenePath("popup_menu"));
        // Every open item is drawn inside its own rectangle, the soft keys at the bottom.
        for (const menu::OpenMenuItem& item : items) {
            if (item.separator) {
                continue;
            }
            // Each non-separator item's text must be found among the drawn texts and lie inside
            // its item rect. A greyed item must also be drawn in COLOR_GRAYTEXT.
            const gdi::TextRecord* drawn = testing::FindDrawnText(screen, item.text);
            ASSERT_NE(drawn, nullptr) << "missing item text";
            EXPECT_TRUE(Inside(drawn->rect, item.rect));
            if (item.grayed) {
                EXPECT_EQ(drawn->color, GetSysColor(COLOR_GRAYTEXT));
            }
        }
        const gdi::TextRecord* key = testing::FindDrawnText(screen, u"Menu");
        ASSERT_NE(key, nullptr);
        // The soft key label must start inside the bar's row at the bottom of the screen.
        EXPECT_GE(key->rect.top, GetSystemMetrics(SM_CYSCREEN) - MenuBarHeight());
        // A check mark is drawn left of the checked texts only.
        for (const menu::OpenMenuItem& item : items) {
            // A 14-pixel strip at each item's left edge is where a check mark would be. More than
            // 6 pixels in the menu text colour counts as a mark.
            const RECT column{item.rect.left, item.rect.top, item.rect.left + 14, item.rect.bottom};
            const int ink = CountPixels(screen, column, GetSysColor(COLOR_MENUTEXT));
            if (item.text == u"Show groups" || item.text == u"Away") {
                EXPECT_GT(ink, 6) << "no check mark";
            } else if (!item.separator && !item.hasSubmenu && item.level == 1) {
                EXPECT_EQ(ink, 0);
            }
        }
        // The first Back closes the submenu, and the next step's Back closes the popup. After
        // both, no item is open and no command was sent.
        driver_.Key("back");
    });
    steps_.Then([&] { driver_.Key("back"); });
    driver_.Key("soft1");
    driver_.Idle();
    int submenuItems = 0;
    for (const menu::OpenMenuItem& item : items) {
        submenuItems += item.level == 1 ? 1 : 0;
    }
    // The three level-1 items are Online, Away and Invisible.
    EXPECT_EQ(submenuItems, 3);
    EXPECT_TRUE(menu::OpenMenuItems().empty());
    EXPECT_SEQUENCE(Log().Only({WM_COMMAND}), "walked and left", {});
}

INT_PTR CALLBACK FontPageProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    // The face list is created with CBS_SORT, so these entries are kept in sorted order. The size
    // list keeps the order they are added in.
    for (const char16_t* face : {u"DejaVu Sans", u"DejaVu Serif", u"DejaVu Sans Mono"}) {
        SendDlgItemMessageW(dialog, fixture::kFaceList, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(face));
    }
    for (const char16_t* size : {u"8", u"9", u"10", u"11", u"12"}) {
        SendDlgItemMessageW(dialog, fixture::kSizeList, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(size));
    }
    // With wParam -1, CB_SELECTSTRING searches the whole list from its start.
    SendDlgItemMessageW(dialog, fixture::kFaceList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(u"DejaVu Sans"));
    SendDlgItemMessageW(dialog, fixture::kSizeList, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(u"9"));
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLG | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.hwndParent = dialog;
    bar.nToolBarId = fixture::kOkBackBar;
    bar.hInstRes = GetModuleHandleW(nullptr);
    SHCreateMenuBar(&bar);
    // Returning TRUE lets the dialog give focus to a control. The test finds the dialog through
    // GetParent(GetFocus()), so it relies on this.
    return TRUE;
}

TEST_F(SceneTest, FontPageIsLaidOutAtItsDialogUnits) {
    INT_PTR result = 0;
    steps_.Then([&] {
        HWND dialog = GetParent(GetFocus());
        const gdi::Surface& screen = driver_.Screen();
        driver_.Screenshot(ScenePath("font_page"));
        struct Placed {
            int id;
            // Each entry repeats the template's x, y, cx, cy. MapDialogRect turns them into pixels
            // with the page's font.
            RECT units;  // x, y, cx, cy
        };
        for (const Placed& control : {Placed{fixture::kFontLabel, {7, 9, 36, 10}},
                                      Placed{fixture::kFaceList, {45, 7, 89, 0}},
                                      Placed{fixture::kSizeList, {45, 25, 50, 0}},
                                      Placed{fixture::kSample, {7, 47, 127, 40}}}) {
            RECT mapped = control.units;
            MapDialogRect(dialog, &mapped);
            RECT actual;
            GetWindowRect(GetDlgItem(dialog, control.id), &actual);
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            // Position is measured against the dialog's client origin, and only the width is
            // compared. The lists' entries carry 0 for height, while their templates use 90.
            EXPECT_EQ(actual.left - origin.x, mapped.left) << control.id;
            EXPECT_EQ(actual.top - origin.y, mapped.top) << control.id;
            EXPECT_EQ(actual.right - actual.left, mapped.right) << control.id;
        }
        for (const char16_t* text :
             {u"Font:", u"Size:", u"AaBbCcXxYyZz", u"DejaVu Sans", u"9", u"OK", u"Back", u"ok"}) {
            EXPECT_NE(testing::FindDrawnText(screen, text), nullptr) << "missing text";
        }
        // The page fills the screen between the navigation bar and the soft keys.
        RECT page;
        GetWindowRect(dialog, &page);
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_EQ(page.top, work.top);
        EXPECT_EQ(page.bottom, GetSystemMetrics(SM_CYSCREEN) - MenuBarHeight());
    });
    // Tapping the OK button of the navigation bar sends IDOK.
    steps_.Then([&] {
        // The second step finds the visible top-level window of class NUV_DoneButton and taps its
        // centre. The wrapper procedure below turns the resulting IDOK into the result 77.
        for (const user::WindowSnapshot& window : user::SnapshotTopLevel()) {
            if (window.className == u"NUV_DoneButton" && window.visible) {
                driver_.Tap((window.rect.left + window.rect.right) / 2,
                            (window.rect.top + window.rect.bottom) / 2);
            }
        }
    });
    // As the preference pages run it: the template resource through FindResourceW.
    HRSRC found = FindResourceW(instance_, MAKEINTRESOURCEW(fixture::kFontPage), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const auto* page = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance_, found)));
    result = DialogBoxIndirectParamW(
        instance_, page, main_,
        [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
            if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
                EndDialog(dialog, 77);
                return TRUE;
            }
            return FontPageProc(dialog, message, wParam, lParam);
        },
        0);
    EXPECT_EQ(result, 77);
}

}  // namespace
}  // namespace platform::aygshell
