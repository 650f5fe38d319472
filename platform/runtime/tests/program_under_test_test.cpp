/*
 * Drives the test program through ProgramUnderTest. It checks that the program starts on a fresh
 * device, shows its title and closes with status 0. It also checks that taps reach the program's
 * window and its notification icon, that a message box can be answered while the program waits in
 * it, and that driver misuse surfaces as AutomationError.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/automation_error.h"
#include "platform/testing/program_under_test.h"
#include "shell/navigation_bar.h"
#include "test_program.h"
#include "win32/user.h"

namespace platform::runtime {
namespace {

// The centre of the test program's green notification icon in the navigation bar.
std::optional<POINT> TrayIcon(automation::Driver& driver) {
    // Only the rows of the navigation bar are scanned, left to right and then downward.
    const auto& screen = driver.Screen();
    for (int y = 0; y < shell::NavigationBarHeight(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            if (screen.Row(y)[x] == 0x00A000) {
                // The scan meets the icon's top-left pixel first, so adding 8 to each coordinate
                // lands in the middle of the 16-by-16 image that Resources gives it.
                return POINT{x + 8, y + 8};
            }
        }
    }
    // Returns nullopt when the icon was never drawn; the caller's ASSERT then stops the test.
    return std::nullopt;
}

TEST(ProgramUnderTest, StartsTheProgramOnAFreshDeviceAndClosesItInOrder) {
    ProgramUnderTest program(test_program::Resources(), &test_program::Entry);
    ASSERT_TRUE(program.Running());
    EXPECT_TRUE(std::filesystem::is_directory(program.DeviceRoot()));

    // The window's title "Tester" has to appear on screen, and it comes from the navigation bar.
    EXPECT_TRUE(program.Driver().HasText(u"Tester")) << "the title in the navigation bar";

    // Status 0 comes from PostQuitMessage(0) in WM_DESTROY, passed on through Entry's WM_QUIT
    // wParam.
    EXPECT_EQ(program.Close(), 0);
    EXPECT_TRUE(test_program::Record().loopEnded);
    EXPECT_FALSE(program.Running());
}

TEST(ProgramUnderTest, TapOnTheTrayIconReachesTheProgram) {
    ProgramUnderTest program(test_program::Resources(), &test_program::Entry);
    const auto icon = TrayIcon(program.Driver());
    ASSERT_TRUE(icon);

    // A tap is a press and a release, so the program receives two callbacks.
    program.Driver().Tap(icon->x, icon->y);

    using namespace message_sequence;
    // Each callback arrives as a sent kTrayMessage with wParam 0, carrying the mouse message in
    // lParam: first the button-down, then the button-up.
    EXPECT_SEQUENCE(test_program::TrayCallbacks(), "tap on the icon",
                    {{test_program::kTrayMessage, kSent | kLParam, 0, WM_LBUTTONDOWN},
                     {test_program::kTrayMessage, kSent | kLParam, 0, WM_LBUTTONUP}});
}

TEST(ProgramUnderTest, TapThatOpensAMessageBoxReturnsWhileTheBoxWaits) {
    ProgramUnderTest program(test_program::Resources(), &test_program::Entry);

    // The point (120, 200) lies inside the Tester window. Its button-up calls MessageBoxW, which
    // does not return until answered, so Tap must come back while the box is still open.
    program.Driver().Tap(120, 200);
    EXPECT_TRUE(program.Driver().HasText(u"Really?"));
    // Answering yes lets MessageBoxW return IDYES, which WindowProc stores in Record().answer.
    program.Driver().Answer("yes");

    EXPECT_FALSE(program.Driver().HasText(u"Really?"));
    EXPECT_EQ(test_program::Record().answer, IDYES);
}

TEST(ProgramUnderTest, DriverFailuresReachTheTest) {
    ProgramUnderTest program(test_program::Resources(), &test_program::Entry);
    // No message box is open, so there is nothing to answer.
    EXPECT_THROW(program.Driver().Answer("ok"), automation::AutomationError);
}

TEST(ProgramUnderTest, DriverAfterTheEndIsAnError) {
    ProgramUnderTest program(test_program::Resources(), &test_program::Entry);
    program.Close();
    // Once Close has ended the program, any further driving throws instead of waiting on a program
    // that is gone.
    EXPECT_THROW(program.Driver().Idle(), automation::AutomationError);
}

}  // namespace
}  // namespace platform::runtime
