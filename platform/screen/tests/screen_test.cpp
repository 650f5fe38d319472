/*
 * Tests the host key table, both HeadlessScreen modes, and OpenWindowScreen with and without a
 * display. The last test starts the same test binary again under a virtual X server to open a real
 * window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "screen/key_map.h"
#include "screen/screen.h"
#include "win32/user.h"

namespace platform::screen {
namespace {

struct KeyCase {
    SDL_Keycode host;
    std::optional<UINT> device;
};

class HostKeys : public ::testing::TestWithParam<KeyCase> {};

// Each host key must give its device key, or nullopt for keys that are not mapped.
TEST_P(HostKeys, MapToTheDeviceKeys) {
    EXPECT_EQ(VirtualKeyForHostKey(GetParam().host), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HostKeys,
    ::testing::Values(KeyCase{SDLK_UP, VK_UP}, KeyCase{SDLK_DOWN, VK_DOWN},
                      KeyCase{SDLK_LEFT, VK_LEFT}, KeyCase{SDLK_RIGHT, VK_RIGHT},
                      KeyCase{SDLK_RETURN, VK_RETURN}, KeyCase{SDLK_KP_ENTER, VK_RETURN},
                      KeyCase{SDLK_F1, VK_F1}, KeyCase{SDLK_F2, VK_F2},
                      KeyCase{SDLK_ESCAPE, VK_ESCAPE}, KeyCase{SDLK_BACKSPACE, VK_BACK},
                      // Printable keys arrive as text, not as key presses.
                      KeyCase{SDLK_a, std::nullopt}, KeyCase{SDLK_SPACE, std::nullopt},
                      KeyCase{SDLK_F3, std::nullopt}));

// Starts at 0 by 0, then takes a 4-by-3 frame with one pixel and one text entry.
TEST(HeadlessScreen, KeepsACopyOfTheLastFrame) {
    HeadlessScreen screen;
    EXPECT_EQ(screen.LastFrame().Width(), 0);

    gdi::Surface frame(4, 3);
    frame.Row(2)[3] = 0x123456;
    frame.AddText({RECT{0, 0, 4, 1}, u"hi", RGB(1, 2, 3)});
    screen.Present(frame, RECT{0, 0, 4, 3});
    // Changing the frame after Present shows that LastFrame is a separate copy, text list
    // included.
    frame.Row(2)[3] = 0;

    ASSERT_EQ(screen.LastFrame().Width(), 4);
    ASSERT_EQ(screen.LastFrame().Height(), 3);
    EXPECT_EQ(screen.LastFrame().Row(2)[3], 0x123456u);
    ASSERT_EQ(screen.LastFrame().Texts().size(), 1u);
    EXPECT_EQ(screen.LastFrame().Texts()[0].text, u"hi");

    InputEvent event;
    // A headless screen reports no input and returns at once, whatever the timeout.
    EXPECT_FALSE(screen.WaitInput(event, 100));
}

// In dropping mode, Present leaves LastFrame empty, with no pixels and no texts.
TEST(HeadlessScreen, DroppingFramesKeepsNoCopy) {
    HeadlessScreen screen(HeadlessScreen::Frames::Dropped);
    gdi::Surface frame(4, 3);
    frame.AddText({RECT{0, 0, 4, 1}, u"hi", RGB(1, 2, 3)});
    screen.Present(frame, RECT{0, 0, 4, 3});

    EXPECT_EQ(screen.LastFrame().Width(), 0);
    EXPECT_EQ(screen.LastFrame().Height(), 0);
    EXPECT_TRUE(screen.LastFrame().Texts().empty());
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentOverride {
  public:
    // Each call saves the value found before the change; a null value unsets the variable.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // getenv's pointer is copied into a string before setenv or unsetenv could invalidate it.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentOverride() {
        // Restoring in reverse means a name set twice ends with the value it had before the first
        // Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// With all three variables unset, OpenWindowScreen fails at its first check without starting SDL.
TEST(WindowScreen, WithoutADisplaySaysSo) {
    EnvironmentOverride environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);

    std::string error;
    EXPECT_EQ(OpenWindowScreen({}, error), nullptr);
    EXPECT_EQ(error, "no display (DISPLAY and WAYLAND_DISPLAY are not set)");
}

// Runs itself again under a virtual X server; the inner run opens the window.
TEST(WindowScreen, OpensAnX11WindowUnderXvfb) {
    // The outer run starts this binary again under xvfb-run, marked by NUV_UNDER_XVFB and limited
    // by the filter to this one test. The inner run's exit status becomes the result.
    if (std::getenv("NUV_UNDER_XVFB") == nullptr) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // libdbus, which SDL's X11 video opens, keeps a buffer until the process ends.
        const auto suppressions =
            std::filesystem::path(::testing::TempDir()) / "nuv_xvfb_leaks.supp";
        // The inner run reads this LeakSanitizer suppression file through LSAN_OPTIONS.
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const std::string command =
            "NUV_UNDER_XVFB=1 LSAN_OPTIONS=suppressions='" + suppressions.string() +
            "' xvfb-run -a '" + self +
            "' --gtest_filter=WindowScreen.OpensAnX11WindowUnderXvfb >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    EnvironmentOverride environment;
    // Naming the driver makes OpenWindowScreen skip its display checks and makes SDL use X11.
    environment.Set("SDL_VIDEODRIVER", "x11");

    std::string error;
    auto screen = OpenWindowScreen({240, 320, 2}, error);
    ASSERT_NE(screen, nullptr) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");

    gdi::Surface frame(240, 320);
    frame.Row(10)[10] = 0xFF0000;
    screen->Present(frame, RECT{0, 0, 240, 320});
    InputEvent event;
    // A timeout of 0 empties the queue without waiting; no Quit may come before the test ends.
    while (screen->WaitInput(event, 0)) {
        EXPECT_NE(event.type, InputType::Quit);
    }
}

}  // namespace
}  // namespace platform::screen
