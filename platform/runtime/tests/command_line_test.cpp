/*
 * Exercises the command-line parser, the search for a default device root and the search for a
 * device image. The parser is checked three ways: with every option given, with none, and with a
 * table of bad argument lists, each with its exact one-line error. The root search is given a fake
 * environment lookup, so no test touches the real environment. The image search runs against a
 * small folder tree built under the test temp directory.
 */
#include <gtest/gtest.h>

#include <map>

#include "runtime/command_line.h"
#include "runtime/device_location.h"

namespace platform::runtime {
namespace {

// Each option appears once, and every parsed field is compared with what was passed, including the
// account written as UIN@HOST:PORT.
TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto options = ParseCommandLine(
        {"--headless", "--device-root", "/tmp/dev", "--vga", "--scale", "3", "--trace", "--script",
         "s.nuvs", "--screenshot", "out.png", "--account", "100200300@127.0.0.1:5190"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->deviceRoot, std::filesystem::path("/tmp/dev"));
    EXPECT_TRUE(options->vga);
    EXPECT_EQ(options->scale, 3);
    EXPECT_TRUE(options->trace);
    EXPECT_EQ(options->script, std::filesystem::path("s.nuvs"));
    EXPECT_EQ(options->screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(options->account, "100200300@127.0.0.1:5190");
}

// With no arguments, the flags are false, the optional paths and account are empty and the scale
// is 1.
TEST(CommandLine, DefaultsWithoutOptions) {
    std::string error;
    const auto options = ParseCommandLine({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->deviceRoot);
    EXPECT_FALSE(options->vga);
    EXPECT_EQ(options->scale, 1);
    EXPECT_FALSE(options->script);
    EXPECT_FALSE(options->account);
}

// One rejected argument list, with the error text the parser must produce word for word.
struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* error;
};

class CommandLineBad : public ::testing::TestWithParam<BadCommandLine> {};

// Parsing must fail and fill `error` with exactly the expected message.
TEST_P(CommandLineBad, SaysWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().arguments, error));
    EXPECT_EQ(error, GetParam().error);
}

// An empty value counts as a missing one, even when another option follows it. The scale must be a
// whole number from 1 to 8 with nothing after the digits. A bare word is reported as an unknown
// option. The account needs a numeric UIN before '@', a host, and a port other than 0.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineBad,
    ::testing::Values(
        BadCommandLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCommandLine{{"--headless", "--script"}, "--script needs a value"},
        BadCommandLine{{"--device-root"}, "--device-root needs a value"},
        BadCommandLine{{"--device-root", "", "--headless"}, "--device-root needs a value"},
        BadCommandLine{{"--script", ""}, "--script needs a value"},
        BadCommandLine{{"--screenshot", ""}, "--screenshot needs a value"},
        BadCommandLine{{"--scale", "0"}, "--scale needs a whole number from 1 to 8, not '0'"},
        BadCommandLine{{"--scale", "9"}, "--scale needs a whole number from 1 to 8, not '9'"},
        BadCommandLine{{"--scale", "2x"}, "--scale needs a whole number from 1 to 8, not '2x'"},
        BadCommandLine{{"device"}, "unknown option 'device'"},
        BadCommandLine{{"--account"}, "--account needs a value"},
        BadCommandLine{{"--account", "100200300"},
                       "--account needs UIN@HOST:PORT, not '100200300'"},
        BadCommandLine{{"--account", "100200300@host"},
                       "--account needs UIN@HOST:PORT, not '100200300@host'"},
        BadCommandLine{{"--account", "me@host:5190"},
                       "--account needs UIN@HOST:PORT, not 'me@host:5190'"},
        BadCommandLine{{"--account", "@host:5190"},
                       "--account needs UIN@HOST:PORT, not '@host:5190'"},
        BadCommandLine{{"--account", "100200300@host:0"},
                       "--account needs UIN@HOST:PORT, not '100200300@host:0'"}));

// One fake environment and the root expected from it, or nullopt when no root can be found.
struct RootCase {
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> root;
};

class DefaultRoot : public ::testing::TestWithParam<RootCase> {};

// Cases in order: NUV_DEVICE_ROOT wins; otherwise XDG_DATA_HOME plus nuv/device; otherwise HOME
// plus .local/share/nuv/device. Empty or relative values are skipped, and a relative HOME leaves
// no root.
TEST_P(DefaultRoot, FollowsTheVariablesInOrder) {
    const auto& environment = GetParam().environment;
    // Stands in for getenv and returns nullptr for names missing from the map.
    const auto lookup = [&environment](const char* name) -> const char* {
        const auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultDeviceRoot(lookup), GetParam().root);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DefaultRoot,
    ::testing::Values(
        RootCase{{{"NUV_DEVICE_ROOT", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/d"},
        RootCase{{{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/nuv/device"},
        RootCase{{{"NUV_DEVICE_ROOT", ""}, {"HOME", "/h"}}, "/h/.local/share/nuv/device"},
        RootCase{{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/nuv/device"},
        RootCase{{{"HOME", "relative"}}, std::nullopt}, RootCase{{}, std::nullopt}));

// The executable path base/bin/nuv never has to exist. The image is looked for in bin/device-image
// beside it, then in share/nuv/device-image under bin's parent, and the copy beside the executable
// wins when both exist.
TEST(DeviceImage, FoundBesideTheExecutableOrInShare) {
    const auto base = std::filesystem::path(::testing::TempDir()) / "nuv_device_image_test";
    // Clearing first means a tree left by an earlier run cannot make the first lookup find an
    // image.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "bin");
    EXPECT_FALSE(FindDeviceImage(base / "bin" / "nuv"));

    std::filesystem::create_directories(base / "share" / "nuv" / "device-image");
    EXPECT_EQ(FindDeviceImage(base / "bin" / "nuv"), base / "share" / "nuv" / "device-image");

    std::filesystem::create_directories(base / "bin" / "device-image");
    EXPECT_EQ(FindDeviceImage(base / "bin" / "nuv"), base / "bin" / "device-image");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace platform::runtime
