/*
 * Tests that tap-and-hold on a contact row selects it and opens the row's popup menu at the tap
 * point, and that a short tap only selects it. The fixture gives the control a menu-bar rebuilder
 * that discards any old bar, creates a new one from the kRowMenuBarMenu resource and hands it back
 * to the control. An idle watcher then looks for a visible popup-menu window, records its top-left
 * corner and every text on screen, and closes it by injecting Escape down and up. The tests read
 * only what the watcher recorded.
 */
#include <gtest/gtest.h>

#include "platform/hold_time.h"
#include "platform/testing/idle_steps.h"
#include "platform/testing/press_duration.h"
#include "win32/aygshell.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "window_fixture.h"

namespace nuv::test {
namespace {

// The main window's menu bar is rebuilt for each selection; its second popup holds the
// row's commands.
class RowMenu : public ControlWindow {
  protected:
    void SetUp() override {
        ControlWindow::SetUp();
        Add(u"Ann", u"Friends");
        Attach();
        control_.SetMenuBarRebuilder([](CContactListCtrl& control, HWND parent, CItemInterface*) {
            // The old bar is destroyed first, so each rebuild leaves a single bar under the
            // parent.
            if (control.GetMenuBar() != nullptr) {
                DestroyWindow(control.GetMenuBar());
            }
            SHMENUBARINFO bar{};
            bar.cbSize = sizeof(bar);
            bar.hwndParent = parent;
            // With SHCMBF_HMENU, nToolBarId names a menu resource, loaded here from the running
            // executable's module.
            bar.dwFlags = SHCMBF_HMENU;
            bar.nToolBarId = kRowMenuBarMenu;
            bar.hInstRes = GetModuleHandleW(nullptr);
            SHCreateMenuBar(&bar);
            control.SetMenuBar(bar.hwndMB);
        });
        CreateControl();
        // Whatever popup opens is read and closed with the Back key once the loop is idle.
        idle_.Watch([this] {
            for (const auto& window : platform::user::SnapshotTopLevel()) {
                // Only the first visible popup is read; its texts are appended, so popupTexts_
                // gathers every text the screen showed while it was open.
                if (window.visible && window.className == platform::menu::kPopupMenuClass) {
                    popupOrigin_ = {window.rect.left, window.rect.top};
                    for (const auto& record : driver_.Screen().Texts()) {
                        popupTexts_.push_back(record.text);
                    }
                    platform::user::InjectKey(VK_ESCAPE, true);
                    platform::user::InjectKey(VK_ESCAPE, false);
                    return true;
                }
            }
            return false;
        });
    }

    // The y of a row's vertical centre; with a row height of 20, row 1 gives 20 + 10 = 30.
    int Middle(int row) { return row * control_.GetRowHeight() + control_.GetRowHeight() / 2; }
    bool PopupShowed(const std::u16string& text) {
        return std::find(popupTexts_.begin(), popupTexts_.end(), text) != popupTexts_.end();
    }

    std::vector<std::u16string> popupTexts_;
    std::optional<POINT> popupOrigin_;
    platform::testing::IdleSteps idle_;
};

TEST_F(RowMenu, TapAndHoldSelectsTheRowAndOpensItsMenuAtTheTap) {
    // The next press is made 100 ms longer than the tap-and-hold threshold.
    platform::aygshell::ExpectPressDuration(platform::shell::kTapAndHoldMs + 100);
    Tap(100, Middle(1));
    EXPECT_EQ(NameOf(control_.GetSelectedItem()), "Ann");
    ASSERT_TRUE(popupOrigin_.has_value());
    EXPECT_TRUE(PopupShowed(u"Row command"));
    EXPECT_FALSE(PopupShowed(u"Exit"));
    // The tap is converted to screen coordinates because the popup's rect comes from a top-level
    // window snapshot.
    const POINT tap = ToScreen(100, Middle(1));
    EXPECT_EQ(popupOrigin_->x, tap.x);
    EXPECT_EQ(popupOrigin_->y, tap.y);
}

// No press duration is set here, so nothing opens, yet the tap still selects Ann.
TEST_F(RowMenu, ShortTapOpensNoMenu) {
    Tap(100, Middle(1));
    EXPECT_EQ(NameOf(control_.GetSelectedItem()), "Ann");
    EXPECT_FALSE(popupOrigin_.has_value());
}

}  // namespace
}  // namespace nuv::test
