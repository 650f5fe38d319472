// The single-instance service against clients that do not follow the protocol.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/device_paths.h"
#include "user/instance_service.h"

namespace {

// A connection to the service of the current device root, or -1.
int ConnectToService() {
    const std::string name = platform::user::InstanceServiceName();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());  // abstract name
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string AskAndRead(const std::string& request) {
    const int fd = ConnectToService();
    if (fd < 0) {
        return "no service";
    }
    std::string answer;
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        shutdown(fd, SHUT_WR);
        char buffer[64];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return answer;
}

// A second start finds the first by the name of its root, however the root is spelled.
TEST(InstanceServiceTest, TheNameFollowsTheDeviceRootThroughLinksAndChanges) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("nuv-instance-name-" + std::to_string(getpid()));
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    fs::create_symlink(folder / "a", folder / "link-to-a");
    const auto nameOf = [](const fs::path& root) {
        platform::device::SetRoot(root);
        return platform::user::InstanceServiceName();
    };
    const std::string a = nameOf(folder / "a");
    const std::string b = nameOf(folder / "b");
    const std::string linkToA = nameOf(folder / "link-to-a");
    const std::string aAgain = nameOf(folder / "a");
    fs::remove_all(folder);
    EXPECT_NE(a, b);
    EXPECT_EQ(linkToA, a);
    EXPECT_EQ(aAgain, a);
}

// Run in a process of its own: a SIGPIPE would end it, and the serving process with it.
TEST(InstanceServiceDeathTest, ClientsThatHangUpBeforeTheAnswerLeaveTheServiceRunning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto root = std::filesystem::temp_directory_path() /
                              ("nuv-instance-test-" + std::to_string(getpid()));
            platform::device::SetRoot(root);
            platform::user::EnsureInstanceService();
            for (int i = 0; i < 3; ++i) {
                const int fd = ConnectToService();
                if (fd < 0 || write(fd, "FIND\n*\n*\n", 9) != 9) {
                    std::_Exit(2);
                }
                close(fd);  // gone before the answer
            }
            const std::string answer = AskAndRead("FIND\n*\n*\n");
            std::filesystem::remove_all(root);
            std::_Exit(answer == "0\n" ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
