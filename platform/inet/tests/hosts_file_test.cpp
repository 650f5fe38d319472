#include "inet/hosts_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/device_paths.h"

namespace platform::inet {
namespace {

constexpr char kHosts[] =
    "# the device's own names\n"
    "127.0.0.1:8080   update.nuv.example  other.example # trailing comment\n"
    "10.0.0.1 plain.example\r\n"
    "[::1]:9000 six.example\n"
    "::1 sixplain.example\n"
    "127.0.0.1:0 zero-port.example\n"
    "127.0.0.1:70000 big-port.example\n"
    "127.0.0.1:80x junk-port.example\n"
    "[::1 open-bracket.example\n"
    "lonely-word\n"
    "10.0.0.2 plain.example\n";

struct Case {
    const char* name;
    std::optional<std::string> address;
    std::optional<std::uint16_t> port;
};

TEST(HostsFile, FindsAddressAndOptionalPort) {
    const Case cases[] = {
        {"update.nuv.example", "127.0.0.1", 8080},
        {"OTHER.Example", "127.0.0.1", 8080},         // names ignore case; any name of the line
        {"plain.example", "10.0.0.1", std::nullopt},  // first line wins, CR LF ends a line
        {"six.example", "::1", 9000},
        {"sixplain.example", "::1", std::nullopt},
        {"zero-port.example", std::nullopt, std::nullopt},  // bad ports skip the line
        {"big-port.example", std::nullopt, std::nullopt},
        {"junk-port.example", std::nullopt, std::nullopt},
        {"open-bracket.example", std::nullopt, std::nullopt},
        {"lonely-word", std::nullopt, std::nullopt},
        {"trailing", std::nullopt, std::nullopt},  // comments are not names
        {"missing.example", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = FindHostsEntry(kHosts, c.name);
        ASSERT_EQ(entry.has_value(), c.address.has_value());
        if (entry) {
            EXPECT_EQ(entry->address, *c.address);
            EXPECT_EQ(entry->port, c.port);
        }
    }
}

// A FIFO in place of the hosts file is skipped at once instead of waiting for a writer. In
// a process of its own, which the alarm ends if the lookup waits after all.
TEST(HostsFileDeathTest, FifoInPlaceOfTheFileIsSkipped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(10);
            const auto root = std::filesystem::temp_directory_path() /
                              ("nuv-hosts-fifo-" + std::to_string(getpid()));
            std::filesystem::create_directories(root / "Windows");
            platform::device::SetRoot(root);
            const bool made = mkfifo((root / "Windows" / "hosts").c_str(), 0600) == 0;
            const bool found = FindDeviceHostsEntry("update.nuv.example").has_value();
            std::filesystem::remove_all(root);
            std::_Exit(made && !found ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::inet
