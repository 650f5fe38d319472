/*
 * Tests ReadRegularFile, which returns a file's content only when it is a regular file no larger
 * than the limit, and std::nullopt otherwise. A file of exactly the limit is read, and an empty
 * file gives an empty string. A missing file, a FIFO, a link to /dev/zero and a folder give
 * nothing.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device_root.h"

namespace {

using platform::kernel::ReadRegularFile;

TEST_F(DeviceRootTest, ReadsRegularFilesUpToTheLimitAndNothingElse) {
    WriteHostFile("plain.txt", "twelve bytes");
    EXPECT_EQ(ReadRegularFile(HostRoot() / "plain.txt", 12), "twelve bytes");
    // Twelve bytes against a limit of 11 is one too many, so the call returns nothing rather than
    // a cut text.
    EXPECT_EQ(ReadRegularFile(HostRoot() / "plain.txt", 11), std::nullopt);
    WriteHostFile("empty.txt", "");
    EXPECT_EQ(ReadRegularFile(HostRoot() / "empty.txt", 12), "");
    EXPECT_EQ(ReadRegularFile(HostRoot() / "missing.txt", 12), std::nullopt);

    // Neither a FIFO without a writer nor an endless device is read.
    ASSERT_EQ(mkfifo((HostRoot() / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadRegularFile(HostRoot() / "fifo", 12), std::nullopt);
    std::filesystem::create_symlink("/dev/zero", HostRoot() / "zero");
    EXPECT_EQ(ReadRegularFile(HostRoot() / "zero", 1 << 20), std::nullopt);
    std::filesystem::create_directories(HostRoot() / "folder");
    EXPECT_EQ(ReadRegularFile(HostRoot() / "folder", 12), std::nullopt);
}

}  // namespace
