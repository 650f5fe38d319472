// FindWindowW and SetForegroundWindow within this process and across two processes on the
// same device root.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device_paths.h"
#include "user_test_support.h"

// The parent's environment, which the spawned helper receives with two variables added.
extern char** environ;

using user_test::RecorderClass;

namespace {

class FindWindowLocal : public user_test::WindowTest {};

// Class names match without regard to case ("FINDER" finds "Finder") while titles must match
// exactly, a null argument matches any value, only top-level windows are searched, and a destroyed
// window is no longer found.
TEST_F(FindWindowLocal, FindsTopLevelWindowsByClassAndTitle) {
    HWND main = CreateTopLevel(RecorderClass(u"Finder"));
    SetWindowTextW(main, u"NUV");
    HWND child = CreateChild(main, {0, 0, 10, 10}, u"Finder");
    SetWindowTextW(child, u"Inner");
    EXPECT_EQ(FindWindowW(u"Finder", u"NUV"), main);
    EXPECT_EQ(FindWindowW(u"FINDER", nullptr), main);
    EXPECT_EQ(FindWindowW(nullptr, u"NUV"), main);
    EXPECT_EQ(FindWindowW(u"Finder", u"nuv"), nullptr);  // titles keep their case
    EXPECT_EQ(FindWindowW(nullptr, u"Inner"), nullptr);  // children are not searched
    DestroyWindow(main);
    EXPECT_EQ(FindWindowW(u"Finder", u"NUV"), nullptr);
}

// Returns the bytes before the first newline. When the writer closes the pipe or read fails it
// returns what it has, so a helper that dies ends the wait instead of blocking it.
std::string ReadLine(int fd) {
    std::string line;
    char ch = 0;
    while (read(fd, &ch, 1) == 1 && ch != '\n') {
        line += ch;
    }
    return line;
}

// Ends the helper process if the test stops early, so that nothing waits for it.
struct ChildGuard {
    pid_t pid = 0;
    // Kills and then reaps the helper so that no zombie is left. The test sets `pid` back to 0
    // once it has reaped the helper itself, so this does nothing after a normal end.
    ~ChildGuard() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Set only after both windows exist and `other` is in front, so activations during creation cannot
// end the helper's loop early.
bool gArmed = false;

// Ends the message loop at the first activation after arming, which can only come from the second
// process bringing a window forward.
LRESULT CALLBACK InstanceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && gArmed) {
        PostQuitMessage(0);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The first process of FindWindowAcrossProcesses: started by that test, skipped otherwise.
TEST(InstanceHelper, ServeUntilBroughtForward) {
    const char* root = std::getenv("NUV_USER_HELPER_ROOT");
    const char* fdText = std::getenv("NUV_USER_HELPER_FD");
    if (!root || !fdText) {
        GTEST_SKIP() << "runs as the first process of FindWindowAcrossProcesses";
    }
    const int fd = std::atoi(fdText);
    // The same root as the parent's, so that the parent's FindWindowW can reach these windows.
    platform::device::SetRoot(root);
    user_test::ProcClass(u"NUV Instance", InstanceProc);
    HWND main =
        CreateWindowExW(0, u"NUV Instance", u"NUV", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    HWND other =
        CreateWindowExW(0, u"NUV Instance", u"Other", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // The last window created is in front, so `main` coming forward later is a visible change.
    ASSERT_EQ(GetForegroundWindow(), other);
    gArmed = true;
    // Six bytes including the newline that ReadLine stops at. It tells the parent that both
    // windows exist.
    ASSERT_EQ(write(fd, "ready\n", 6), 6);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(GetForegroundWindow(), main);
    // Written even when the check above fails. The failure still shows in the helper's exit
    // status, which the parent checks.
    ASSERT_EQ(write(fd, "front\n", 6), 6);
    close(fd);
}

TEST(FindWindowAcrossProcesses, ASecondStartFindsTheFirstAndBringsItForward) {
    // A root of its own each time: this process may serve the roots of earlier runs.
    static int run = 0;
    const auto root = std::filesystem::temp_directory_path() /
                      ("nuv-user-test-" + std::to_string(getpid()) + "-" + std::to_string(++run));
    std::filesystem::create_directories(root);
    platform::device::SetRoot(root);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string rootVar = "NUV_USER_HELPER_ROOT=" + root.string();
    const std::string fdVar = "NUV_USER_HELPER_FD=" + std::to_string(fds[1]);
    std::vector<char*> env;
    // Only the pointers are copied. The strings stay owned by `environ`, `rootVar` and `fdVar`,
    // all of which outlive the spawn.
    for (char** entry = environ; *entry; ++entry) {
        env.push_back(*entry);
    }
    env.push_back(const_cast<char*>(rootVar.c_str()));
    env.push_back(const_cast<char*>(fdVar.c_str()));
    env.push_back(nullptr);
    // Runs this same test binary again, filtered down to the helper test.
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=InstanceHelper.ServeUntilBroughtForward";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    ChildGuard child;
    ASSERT_EQ(posix_spawn(&child.pid, exe.c_str(), nullptr, nullptr, argv, env.data()), 0);
    // Without closing its own write end the parent would never see end of file, and ReadLine would
    // hang if the helper died.
    close(fds[1]);

    ASSERT_EQ(ReadLine(fds[0]), "ready");
    EXPECT_EQ(FindWindowW(u"NUV Instance", u"Missing"), nullptr);
    // The class name in lower case still finds the helper's window across processes.
    HWND found = FindWindowW(u"nuv instance", u"NUV");
    ASSERT_TRUE(found);
    // The call is made with the found handle's lowest bit set, and it must still succeed.
    EXPECT_TRUE(
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(found) | 1)));
    // "front" confirms that the helper's `main` window became the foreground window.
    EXPECT_EQ(ReadLine(fds[0]), "front");
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    // The helper is reaped here, so ChildGuard must not kill or wait for it again.
    child.pid = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::filesystem::remove_all(root);
}

}  // namespace
