/*
 * Tests ReplaceFileSafely, which writes a list of byte parts in order to a temporary file named
 * after the target plus ".tmp" and then renames it into the target's place. The tests check the
 * final contents and the permission bits for each FileReaders choice, and that a temporary file
 * left over from an earlier run is not reused. Through platform::file_faults they also make each
 * step fail in turn and check that the call reports that step, leaves the old file or its absence
 * unchanged, and leaves no temporary file.
 */
#include "SafeFileReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "platform/testing/file_faults.h"

namespace {

using Bytes = std::vector<BYTE>;
namespace faults = platform::file_faults;

const std::u16string kFile = u"\\Program Files\\NUV\\kept.dat";
// The temporary name used during a replace, checked to be gone after every call.
const std::u16string kTemporary = kFile + u".tmp";
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kHead = {'n', 'e', 'w', ' '};
const Bytes kBody = {'c', 'o', 'n', 't', 'e', 'n', 't'};
// kHead followed by kBody, which Replace passes as two parts.
const Bytes kNew = {'n', 'e', 'w', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'};

class SafeFileReplaceTest : public TestDevice {
  protected:
    FileReplaceResult Replace(FileReaders readers = FileReaders::AsBefore) {
        return ReplaceFileSafely(CString(kFile), {kHead, kBody}, readers);
    }
    mode_t Permissions(const std::u16string& file) const {
        struct stat info {};
        EXPECT_EQ(stat(Host(file).c_str(), &info), 0);
        // Keeps only the permission bits, so the file type bits do not enter comparisons.
        return info.st_mode & 07777;
    }
    bool Exists(const std::u16string& file) const { return std::filesystem::exists(Host(file)); }
};

TEST_F(SafeFileReplaceTest, WritesThePartsInOrderInPlaceOfTheOldFileOrAsANewOne) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing" : "new");
        std::filesystem::remove(Host(kFile));
        if (existing) {
            WriteDeviceFile(kFile, kOld);
        }
        ASSERT_EQ(Replace(), FileReplaceResult::Done);
        EXPECT_EQ(ReadDeviceFile(kFile), kNew);
        EXPECT_FALSE(Exists(kTemporary));
    }
    // An empty list of parts still succeeds and leaves an empty file.
    ASSERT_EQ(ReplaceFileSafely(CString(kFile), {}), FileReplaceResult::Done);
    EXPECT_TRUE(ReadDeviceFile(kFile).empty());
}

TEST_F(SafeFileReplaceTest, OldFileKeepsWhoMayReadItUnlessOnlyTheOwnerMay) {
    WriteDeviceFile(kFile, kOld);
    ASSERT_EQ(chmod(Host(kFile).c_str(), 0640), 0);
    ASSERT_EQ(Replace(), FileReplaceResult::Done);
    // AsBefore keeps the old 0640; OwnerAlone below gives 0600 even when the old file had 0644,
    // and also for a file that did not exist.
    EXPECT_EQ(Permissions(kFile), 0640u);

    ASSERT_EQ(chmod(Host(kFile).c_str(), 0644), 0);
    ASSERT_EQ(Replace(FileReaders::OwnerAlone), FileReplaceResult::Done);
    EXPECT_EQ(Permissions(kFile), 0600u);
    EXPECT_EQ(ReadDeviceFile(kFile), kNew);

    std::filesystem::remove(Host(kFile));
    ASSERT_EQ(Replace(FileReaders::OwnerAlone), FileReplaceResult::Done);
    EXPECT_EQ(Permissions(kFile), 0600u);
}

// A temporary file that an earlier run left (its process killed), readable by anyone, is
// not written into: its permissions and its bytes go with it.
TEST_F(SafeFileReplaceTest, LeftoverTemporaryFileIsNotReused) {
    // 64 bytes of 'x', more than the 11 new bytes, so a reused file would show trailing x's; its
    // 0644 must not reach the result either.
    WriteDeviceFile(kTemporary, Bytes(64, 'x'));
    ASSERT_EQ(chmod(Host(kTemporary).c_str(), 0644), 0);
    ASSERT_EQ(Replace(FileReaders::OwnerAlone), FileReplaceResult::Done);
    EXPECT_EQ(ReadDeviceFile(kFile), kNew);
    EXPECT_EQ(Permissions(kFile), 0600u);
    EXPECT_FALSE(Exists(kTemporary));
}

// Every step that can fail is hit in turn: the create, each write, a write cut short, the
// rename. Each failure says which step failed and leaves the old file (or none) exactly as
// it was, and no temporary file.
TEST_F(SafeFileReplaceTest, FailureAtEachStepKeepsTheOldFileAndLeavesNoTemporary) {
    using R = FileReplaceResult;
    // steps[n] is the expected result when only n operations may succeed: 0 fails the create, 1
    // the first write, 2 the second, 3 the rename, and 4 lets all succeed.
    const R steps[] = {R::CannotCreate, R::WriteFailed, R::WriteFailed, R::CannotPutInPlace,
                       R::Done};
    for (const FileReaders readers : {FileReaders::AsBefore, FileReaders::OwnerAlone}) {
        for (const faults::Mode mode : {faults::Mode::Fail, faults::Mode::ShortWrite}) {
            for (const bool existing : {false, true}) {
                std::filesystem::remove(Host(kFile));
                if (existing) {
                    WriteDeviceFile(kFile, kOld);
                }
                for (int okOps = 0; okOps < static_cast<int>(std::size(steps)); ++okOps) {
                    SCOPED_TRACE(testing::Message()
                                 << "readers " << static_cast<int>(readers) << ", mode "
                                 << static_cast<int>(mode) << ", existing " << existing << ", step "
                                 << okOps);
                    // The old file is written again before each attempt, so every step starts from
                    // the same state.
                    if (existing) {
                        WriteDeviceFile(kFile, kOld);
                    }
                    faults::FailAfter(okOps, mode);
                    const R result = Replace(readers);
                    // Faults are reset straight after the call, so the checks below read files
                    // without injected failures.
                    faults::Reset();
                    EXPECT_EQ(result, steps[okOps]);
                    EXPECT_FALSE(Exists(kTemporary));
                    if (result == R::Done) {
                        EXPECT_EQ(ReadDeviceFile(kFile), kNew);
                    } else if (existing) {
                        EXPECT_EQ(ReadDeviceFile(kFile), kOld);
                    } else {
                        EXPECT_FALSE(Exists(kFile));
                    }
                }
            }
        }
    }
}

TEST_F(SafeFileReplaceTest, MissingFolderCreatesNothing) {
    EXPECT_EQ(ReplaceFileSafely(CString(u"\\Program Files\\NUV\\Missing\\kept.dat"), {kHead}),
              FileReplaceResult::CannotCreate);
    // A failed create must not make the missing folder either.
    EXPECT_FALSE(Exists(u"\\Program Files\\NUV\\Missing"));
}

}  // namespace
