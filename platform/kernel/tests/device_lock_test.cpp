/*
 * Tests that the device root's lock file is held through flock by one holder at a time, and that a
 * lock file which is a symbolic link is refused. A second open of the file inside the test plays
 * the other process, because flock locks belong to the open file description.
 */
#include "kernel/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "device_root.h"

namespace {

using platform::device::LockRoot;
using platform::device::RootLock;

// Another process's lock looks the same as one held through another open of the file.
TEST_F(DeviceRootTest, RootIsHeldByOneProcessAtATime) {
    const auto file = HostRoot() / platform::device::kLockFileName;
    const int other = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    // While another descriptor holds LOCK_EX, LockRoot reports HeldElsewhere rather than blocking.
    EXPECT_EQ(LockRoot(), RootLock::HeldElsewhere);
    ::close(other);

    // Once that descriptor is closed, the lock is free and LockRoot takes it.
    EXPECT_EQ(LockRoot(), RootLock::Taken);
    EXPECT_EQ(LockRoot(), RootLock::Taken) << "taking it again is harmless";
    const int late = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(late, 0);
    // The late open's non-blocking flock fails, because LockRoot's descriptor still holds the
    // lock.
    EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0) << "now this process holds it";
    ::close(late);
}

TEST_F(DeviceRootTest, LockFileThatIsALinkIsRefused) {
    std::filesystem::create_symlink(HostRoot() / "elsewhere",
                                    HostRoot() / platform::device::kLockFileName);
    EXPECT_EQ(LockRoot(), RootLock::Failed);
    // The link's target was not created through the link.
    EXPECT_FALSE(std::filesystem::exists(HostRoot() / "elsewhere"));
}

}  // namespace
