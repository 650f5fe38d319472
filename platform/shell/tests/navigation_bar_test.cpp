/*
 * Tests the navigation bar through an automation driver, with a virtual clock, by looking at the
 * pixels and text records on the driver's screen. Each test starts with a fresh bar and an empty
 * notification area. Each also gets a resource module holding a 16 by 16 icon of a single colour,
 * and a visible foreground owner window titled "Inbox" whose class records the icon callbacks.
 * Taps, waits and idle points go through the driver, and expectations are checked afterwards.
 * TearDown destroys the owner and the bar, clears the icons and restores the real clock.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/driver.h"
#include "platform/resources.h"
#include "recording_class.h"
#include "shell/navigation_bar.h"
#include "shell/notification_area.h"
#include "user/desktop.h"
#include "win32/windows.h"

namespace platform::shell {
namespace {

// Because the start lies on a whole minute, the first clock tick comes a full 60000 ms later.
constexpr std::int64_t kStartUnixMs = 1767258000000;  // a whole minute
constexpr UINT kTrayMessage = WM_USER + 5;
constexpr UINT kIconId = 100;
constexpr std::uint32_t kIconColor = 0xFFE01010;  // opaque red, 0xAARRGGBB

using namespace message_sequence;

// The icon's callbacks at its owner: wParam the icon, lParam the stylus message.
Recorder callbacks;

// Formats with the C library's local time, to compare against the bar's GetLocalTime text. Only
// the five characters "HH:MM" are kept.
std::u16string LocalClock(std::int64_t unixMs) {
    const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return std::u16string(text, text + 5);
}

class NavigationBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The virtual clock is set before the bar is created, so the bar's first timer is measured
        // from kStartUnixMs.
        Clock::Get().UseVirtual(kStartUnixMs);
        callbacks.Clear();
        ClearNotificationIcons();
        ASSERT_NE(CreateNavigationBar(), nullptr);

        ResourceModule resources;
        // 256 pixels make a full 16 by 16 image of one colour, which IconOnScreen looks for.
        resources.iconGroups[1] = {Image{16, 16, std::vector<std::uint32_t>(256, kIconColor)}};
        instance_ = RegisterResourceModule(resources);
        icon_ = LoadIconW(instance_, MAKEINTRESOURCEW(1));

        // Other tests reuse the "TrayOwner" class for extra windows, and any kTrayMessage they
        // receive lands in the same recorder.
        owner_ = CreateWindowExW(0, RecordingClass(u"TrayOwner", callbacks, {kTrayMessage}),
                                 u"Inbox", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
        SetForegroundWindow(owner_);
        // The idle point lets RefreshNavigationBar see the new foreground, so every test starts
        // with "Inbox" painted.
        driver_.Idle();
    }

    void TearDown() override {
        DestroyWindow(owner_);
        DestroyNavigationBar();
        ClearNotificationIcons();
        driver_.Idle();
        Clock::Get().UseReal();
    }

    BOOL Notify(DWORD message, UINT flags) {
        NOTIFYICONDATAW data = IconData(flags);
        return Shell_NotifyIconW(message, &data);
    }

    NOTIFYICONDATAW IconData(UINT flags) const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = owner_;
        data.uID = kIconId;
        data.uFlags = flags;
        data.uCallbackMessage = kTrayMessage;
        data.hIcon = icon_;
        return data;
    }

    // The centre of the icon's red pixels within the bar, as a person would find it.
    std::optional<POINT> IconOnScreen() {
        const auto& screen = driver_.Screen();
        // Averages the coordinates of pixels with the icon's colour, compared with the alpha byte
        // masked off. A 16 by 16 block at x 176 to 191 and y 5 to 20 averages to (183, 12) after
        // integer division.
        long sumX = 0, sumY = 0, count = 0;
        for (int y = 0; y < NavigationBarHeight(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                if (screen.Row(y)[x] == (kIconColor & 0xFFFFFF)) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
            }
        }
        if (count == 0) {
            return std::nullopt;
        }
        return POINT{static_cast<LONG>(sumX / count), static_cast<LONG>(sumY / count)};
    }

    // Text records drawn inside the navigation bar.
    std::vector<std::u16string> BarTexts() {
        std::vector<std::u16string> texts;
        for (const auto& record : driver_.Screen().Texts()) {
            // Keeps text records lying wholly within the bar's height.
            if (record.rect.bottom <= NavigationBarHeight()) {
                texts.push_back(record.text);
            }
        }
        return texts;
    }

    bool BarShows(const std::u16string& text) {
        const auto texts = BarTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    automation::Driver driver_;
    HINSTANCE instance_ = nullptr;
    HICON icon_ = nullptr;
    HWND owner_ = nullptr;
};

TEST_F(NavigationBarTest, IsATopmostStripAcrossTheTopAndTheWorkAreaStartsBelowIt) {
    RECT bar{};
    GetWindowRect(NavigationBarWindow(), &bar);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.left, 0);
    // These exact numbers assume the test display is 240 pixels wide at 96 dpi.
    EXPECT_EQ(bar.right, 240);
    EXPECT_EQ(bar.bottom, 26);
    EXPECT_NE(GetWindowLongW(NavigationBarWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.top, 26);
    RECT owner{};
    GetWindowRect(owner_, &owner);
    // A window placed with CW_USEDEFAULT starts at the top of the work area that the bar set.
    EXPECT_EQ(owner.top, 26) << "a default-placed window sits below the bar";
}

TEST_F(NavigationBarTest, ShowsTheForegroundWindowsTitleAndFollowsItsChanges) {
    EXPECT_TRUE(BarShows(u"Inbox"));

    SetWindowTextW(owner_, u"Outbox");
    driver_.Idle();
    EXPECT_TRUE(BarShows(u"Outbox"));
    EXPECT_FALSE(BarShows(u"Inbox"));

    HWND other =
        CreateWindowExW(0, u"TrayOwner", u"Settings", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    SetForegroundWindow(other);
    driver_.Idle();
    EXPECT_TRUE(BarShows(u"Settings"));
    EXPECT_FALSE(BarShows(u"Outbox"));
    DestroyWindow(other);
}

TEST_F(NavigationBarTest, APaintForAnotherReasonShowsTheNewTitleAndLeavesNothingStale) {
    HWND other =
        CreateWindowExW(0, u"TrayOwner", u"Settings", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    SetForegroundWindow(other);
    // The icon repaints the bar before any idle point has looked at the new foreground.
    ASSERT_TRUE(Notify(NIM_ADD, NIF_ICON | NIF_MESSAGE));
    // UpdateWindow runs the pending paint at once. That paint records the new foreground and its
    // title as shown.
    UpdateWindow(NavigationBarWindow());
    EXPECT_FALSE(RefreshNavigationBar()) << "the paint showed the new title already";
    driver_.Idle();
    EXPECT_TRUE(BarShows(u"Settings"));
    EXPECT_TRUE(IconOnScreen().has_value());

    SetWindowTextW(other, u"Options");
    // The title changes without an idle point in between, so the refresh sees it differ from what
    // the paint recorded.
    EXPECT_TRUE(RefreshNavigationBar()) << "a title changed since the paint is stale";
    driver_.Idle();
    EXPECT_TRUE(BarShows(u"Options"));
    DestroyWindow(other);
}

TEST_F(NavigationBarTest, ClockShowsLocalTimeAndMovesOnEachMinute) {
    EXPECT_TRUE(BarShows(LocalClock(kStartUnixMs)));

    // One millisecond short of the first minute tick, the clock must still show the start minute.
    driver_.Wait(59999);
    EXPECT_TRUE(BarShows(LocalClock(kStartUnixMs)));
    driver_.Wait(1);
    EXPECT_TRUE(BarShows(LocalClock(kStartUnixMs + 60000)));
    // The clock must advance at each of the next three minute boundaries.
    driver_.Wait(3 * 60000);
    EXPECT_TRUE(BarShows(LocalClock(kStartUnixMs + 4 * 60000)));
}

// A window on the bar's right end (a dialog's title-bar OK button) covers neither the
// clock nor the icons: they move left of it, and back when it goes.
TEST_F(NavigationBarTest, ClockAndIconsMoveLeftOfAWindowOnTheRightEnd) {
    ASSERT_TRUE(Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON));
    const auto clockRect = [this] {
        for (const auto& record : driver_.Screen().Texts()) {
            if (record.text == LocalClock(kStartUnixMs)) {
                return record.rect;
            }
        }
        return RECT{};
    };
    driver_.Idle();
    const RECT alone = clockRect();
    // With nothing on the right end, the clock ends past x 210, close to the bar's right edge.
    EXPECT_GT(alone.right, 210);

    HWND button =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"TrayOwner", u"ok",
                        WS_POPUP | WS_VISIBLE, 210, 0, 30, 26, owner_, nullptr, instance_, nullptr);
    driver_.Idle();
    const RECT beside = clockRect();
    EXPECT_LE(beside.right, 210);
    EXPECT_GT(beside.right, beside.left) << "the clock is still shown";
    const auto icon = IconOnScreen();
    ASSERT_TRUE(icon);
    EXPECT_LT(icon->x, beside.left);
    // The tap lands where the icon is now drawn. IconAt uses the same covered width as Paint, so
    // the hit test agrees with the drawing.
    driver_.Tap(icon->x, icon->y);
    EXPECT_SEQUENCE(callbacks, "the icon answers where it is drawn",
                    {{kTrayMessage, kSent | kWParam | kLParam, kIconId, WM_LBUTTONDOWN},
                     {kTrayMessage, kSent | kWParam | kLParam, kIconId, WM_LBUTTONUP}});

    DestroyWindow(button);
    driver_.Idle();
    // Once the button is gone, the covered width returns to 0 and the clock returns to where it
    // was.
    EXPECT_EQ(clockRect().right, alone.right);
}

TEST_F(NavigationBarTest, TapOnTheIconSendsTheCallbackToItsOwner) {
    ASSERT_TRUE(Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON));
    driver_.Idle();
    const auto icon = IconOnScreen();
    ASSERT_TRUE(icon) << "the icon is drawn in the bar";

    driver_.Tap(icon->x, icon->y);

    EXPECT_SEQUENCE(callbacks, "tap on the icon",
                    {{kTrayMessage, kSent | kWParam | kLParam, kIconId, WM_LBUTTONDOWN},
                     {kTrayMessage, kSent | kWParam | kLParam, kIconId, WM_LBUTTONUP}});
}

TEST_F(NavigationBarTest, TapBesideTheIconSendsNothing) {
    ASSERT_TRUE(Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON));
    driver_.Idle();

    // One tap lands in the title area, left of any icon; the other lands below the bar.
    driver_.Tap(5, 10);
    driver_.Tap(120, 200);

    EXPECT_SEQUENCE(callbacks, "taps beside the icon", {});
    EXPECT_TRUE(BarShows(u"Inbox")) << "a tap on the bar leaves the foreground window alone";
}

TEST_F(NavigationBarTest, DeletedIconIsGoneFromTheBar) {
    ASSERT_TRUE(Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON));
    driver_.Idle();
    const auto icon = IconOnScreen();
    ASSERT_TRUE(icon);

    // Deleting needs only the owner and id, so no flags are given.
    ASSERT_TRUE(Notify(NIM_DELETE, 0));
    driver_.Idle();

    EXPECT_FALSE(IconOnScreen());
    driver_.Tap(icon->x, icon->y);
    EXPECT_SEQUENCE(callbacks, "tap where the icon was", {});
}

TEST_F(NavigationBarTest, IconOfADestroyedOwnerDisappears) {
    ASSERT_TRUE(Notify(NIM_ADD, NIF_MESSAGE | NIF_ICON));
    // Destroying the owner does not remove its entry. The next paint prunes it, and
    // InvalidateNavigationBar makes sure that paint happens.
    DestroyWindow(owner_);
    InvalidateNavigationBar();
    driver_.Idle();

    EXPECT_FALSE(IconOnScreen());
    // The prune during the paint removed the entry from the list itself, not just from the screen.
    EXPECT_TRUE(NotificationIcons().empty());
}

}  // namespace
}  // namespace platform::shell
