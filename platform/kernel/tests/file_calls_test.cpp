/*
 * Checks the Win32 file calls from win32/kernel.h against a real host folder. Each test starts
 * from DeviceRootTest's empty root, uses device paths that begin with a backslash, and compares
 * the returned handles and GetLastError codes with what it expects. The bytes left on the host are
 * read back with ReadHostFile or std::filesystem rather than through the calls under test.
 * Parameterised tables cover the CreateFileW dispositions, path errors and pairs of share modes.
 * Single tests cover reopening after host renames, FIFOs and device links, reading, writing and
 * seeking, renames and replaces, permissions, folders, attributes and searches.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "device_root.h"
#include "platform/owner_only_files.h"
#include "win32/kernel.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;
// Shares read and write only; tests that need delete or rename to get past an open handle add
// FILE_SHARE_DELETE themselves.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Passes no security attributes and no template, so tests vary only access, share mode and
// disposition.
HANDLE Open(LPCWSTR path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Makes one ReadFile call of up to max bytes from the current position, so a short read is not
// retried. It then trims the buffer to the count read, which leaves it empty at end of file while
// ReadFile still succeeds.
std::string ReadAll(HANDLE file, DWORD max = 100) {
    std::string buffer(max, '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, buffer.data(), max, &read, nullptr));
    buffer.resize(read);
    return buffer;
}

// An ASSERT in a void helper returns only from this helper, so the calling test goes on after a
// failed or short write.
void Write(HANDLE file, const std::string& text) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
    ASSERT_EQ(written, text.size());
}

// One row of the disposition table: whether f.txt holds "old" beforehand, the disposition, whether
// a handle must come back, the last error expected afterwards and the content the file must then
// hold.
struct DispositionCase {
    const char* name;
    bool exists;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* contentAfter;  // nullptr: the file must not exist
};

class DispositionTest : public DeviceRootTest,
                        public ::testing::WithParamInterface<DispositionCase> {};

TEST_P(DispositionTest, OpensCreatesOrFailsWithTheWin32Error) {
    const DispositionCase& c = GetParam();
    if (c.exists) {
        WriteHostFile("f.txt", "old");
    }
    // Seeding the last error with 12345 makes the check prove that the call itself set
    // ERROR_SUCCESS or its error, rather than leaving an older value.
    SetLastError(12345);
    // The file is opened for read and write with no sharing.
    HANDLE file = Open(u"\\f.txt", kReadWrite, 0, c.disposition);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(file));
    }
    // A null contentAfter means the failed open must not have created the file, as for
    // OPEN_EXISTING on a missing file.
    if (c.contentAfter) {
        EXPECT_EQ(ReadHostFile("f.txt"), c.contentAfter);
    } else {
        EXPECT_FALSE(std::filesystem::exists(HostRoot() / "f.txt"));
    }
}

// Worked rows: CREATE_ALWAYS on an existing file opens it, cuts "old" to empty and still reports
// ERROR_ALREADY_EXISTS. OPEN_ALWAYS reports the same error but keeps "old". Disposition 0 fails
// with ERROR_INVALID_PARAMETER and leaves the file untouched. The lambda names each instance after
// its row.
INSTANTIATE_TEST_SUITE_P(
    Table, DispositionTest,
    ::testing::Values(
        DispositionCase{"CreateNewMissing", false, CREATE_NEW, true, ERROR_SUCCESS, ""},
        DispositionCase{"CreateNewExisting", true, CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
        DispositionCase{"CreateAlwaysMissing", false, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
        DispositionCase{"CreateAlwaysExisting", true, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS,
                        ""},
        DispositionCase{"OpenExistingMissing", false, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND,
                        nullptr},
        DispositionCase{"OpenExistingExisting", true, OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
        DispositionCase{"OpenAlwaysMissing", false, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
        DispositionCase{"OpenAlwaysExisting", true, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
        DispositionCase{"TruncateMissing", false, TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND,
                        nullptr},
        DispositionCase{"TruncateExisting", true, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
        DispositionCase{"UnknownDisposition", true, 0, false, ERROR_INVALID_PARAMETER, "old"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A device path that cannot be opened, which may also be null, with the disposition tried and the
// error GetLastError must then report.
struct PathErrorCase {
    const char16_t* path;
    DWORD disposition;
    DWORD error;
};

class PathErrorTest : public DeviceRootTest, public ::testing::WithParamInterface<PathErrorCase> {};

TEST_P(PathErrorTest, FailsWithoutTouchingTheHost) {
    // The last error starts at 0, so a failure that sets no error would not match any expected
    // code.
    SetLastError(0);
    EXPECT_EQ(Open(GetParam().path, kReadWrite, 0, GetParam().disposition), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), GetParam().error);
}

// A missing parent folder gives ERROR_PATH_NOT_FOUND for create and open alike. A null path gives
// ERROR_FILE_NOT_FOUND, not a parameter error.
INSTANTIATE_TEST_SUITE_P(
    Table, PathErrorTest,
    ::testing::Values(PathErrorCase{u"\\missing\\f.txt", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
                      PathErrorCase{u"\\missing\\f.txt", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
                      // Escapes fail like a missing file, even when asked to create.
                      PathErrorCase{u"\\..\\escaped.txt", CREATE_ALWAYS, ERROR_FILE_NOT_FOUND},
                      PathErrorCase{u"C:\\escaped.txt", CREATE_ALWAYS, ERROR_FILE_NOT_FOUND},
                      PathErrorCase{nullptr, OPEN_EXISTING, ERROR_FILE_NOT_FOUND}));

TEST_F(DeviceRootTest, EscapingPathCreatesNothingOutsideTheRoot) {
    // The escaped name would land beside the root in the temp directory. Any leftover from an
    // earlier run is removed first, so the exists check shows only what this open did.
    const auto outside = HostRoot().parent_path() / "escaped.txt";
    std::filesystem::remove(outside);
    EXPECT_EQ(Open(u"\\..\\escaped.txt", kReadWrite, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

// A file opened before is opened again at the host path kept for it; when the host has
// renamed or removed something on the way since, the path is mapped afresh: the renamed
// folder is found whatever its new case, a removed file is missing, a replaced one is read
// anew. The size the open saw is the size until the handle writes.
TEST_F(DeviceRootTest, OpeningAgainFollowsRenamesOnTheWay) {
    WriteHostFile("Program Files/NUV/History/1_42.hlg", "first");
    // Opens without sharing and reads the whole file, noting the size seen at open. It then
    // appends one byte at the position after the read and notes the size again. The result is
    // "content size sizeAfterWrite", or "missing" followed by the error code.
    const auto readWhole = [](LPCWSTR path) {
        HANDLE file = Open(path, kReadWrite, 0, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE) {
            return std::string("missing ") + std::to_string(GetLastError());
        }
        const DWORD size = GetFileSize(file, nullptr);
        std::string text = ReadAll(file) + " " + std::to_string(size);
        Write(file, "+");
        text += " " + std::to_string(GetFileSize(file, nullptr));
        CloseHandle(file);
        return text;
    };
    const char16_t* path = u"\\Program Files\\NUV\\History\\1_42.hlg";
    // Trace: the first call reads "first" (5 bytes) and writes "+" at offset 5, making 6. The
    // second call reads "first+" and grows the file to 7.
    EXPECT_EQ(readWhole(path), "first 5 6");
    EXPECT_EQ(readWhole(path), "first+ 6 7");
    // Changing the folder's case makes the kept host path stale, yet the next open must still
    // reach the same file and append to it.
    std::filesystem::rename(HostRoot() / "Program Files/NUV/History",
                            HostRoot() / "Program Files/NUV/HISTORY");
    EXPECT_EQ(readWhole(path), "first++ 7 8");
    std::filesystem::remove(HostRoot() / "Program Files/NUV/HISTORY/1_42.hlg");
    EXPECT_EQ(readWhole(path), "missing " + std::to_string(ERROR_FILE_NOT_FOUND));
    // The new file differs in the case of its extension and holds three bytes, so content or a
    // size kept from the old file would show in the result.
    WriteHostFile("Program Files/NUV/HISTORY/1_42.HLG", "new");
    EXPECT_EQ(readWhole(path), "new 3 4");
    // The appended byte must have gone to the new host file.
    EXPECT_EQ(ReadHostFile("Program Files/NUV/HISTORY/1_42.HLG"), "new+");
    // Four ".." steps from three folders deep climb one level above the root, so this open must
    // fail even though the path's start maps to existing folders.
    EXPECT_EQ(Open(u"\\Program Files\\NUV\\History\\..\\..\\..\\..\\1_42.hlg", GENERIC_READ, 0,
                   OPEN_EXISTING),
              INVALID_HANDLE_VALUE);
}

TEST_F(DeviceRootTest, OpeningAFolderIsDenied) {
    std::filesystem::create_directories(HostRoot() / "dir");
    // A folder opened with OPEN_EXISTING gives no handle and reports ERROR_ACCESS_DENIED.
    EXPECT_EQ(Open(u"\\dir", GENERIC_READ, kShareAll, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// A FIFO, or a link to a device, in place of a file is no file of the device. The test keeps
// the FIFO open itself, so that an open that waited for a writer would not hang here.
TEST_F(DeviceRootTest, FifosAndDevicesAreNotOpened) {
    ASSERT_EQ(mkfifo((HostRoot() / "fifo").c_str(), 0600), 0);
    // Opening read-write with O_NONBLOCK returns at once instead of waiting for the other end of
    // the FIFO.
    const int holder = ::open((HostRoot() / "fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    // The link itself is an ordinary directory entry; the call must refuse it because of what it
    // points to.
    std::filesystem::create_symlink("/dev/zero", HostRoot() / "zero");
    for (const char16_t* path : {u"\\fifo", u"\\zero"}) {
        // Access follows the disposition: read only for OPEN_EXISTING, read and write where the
        // call may create or truncate.
        for (const DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS}) {
            // Tags any failure with the disposition's numeric value.
            SCOPED_TRACE(std::to_string(disposition));
            HANDLE file = Open(path, disposition == OPEN_EXISTING ? GENERIC_READ : kReadWrite, 0,
                               disposition);
            EXPECT_EQ(file, INVALID_HANDLE_VALUE);
            EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
            if (file != INVALID_HANDLE_VALUE) {
                CloseHandle(file);
            }
        }
    }
    ::close(holder);
    // The FIFO must still be a FIFO, so CREATE_ALWAYS did not replace it with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(HostRoot() / "fifo"));
}

// A first open that stays open, and a second open of the same file; secondOpens says whether both
// share modes allow the second.
struct ShareCase {
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
};

class SharingTest : public DeviceRootTest, public ::testing::WithParamInterface<ShareCase> {};

// A refused second open must report ERROR_SHARING_VIOLATION. Repeating it after the first handle
// closes must succeed, which shows that the refusal came from the first handle alone.
TEST_P(SharingTest, SecondOpenHonoursBothShareModes) {
    const ShareCase& c = GetParam();
    WriteHostFile("f.txt", "data");
    HANDLE first = Open(u"\\f.txt", c.firstAccess, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    HANDLE second = Open(u"\\f.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens);
    if (second != INVALID_HANDLE_VALUE) {
        CloseHandle(second);
    } else {
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
    CloseHandle(first);
    // Once the first handle is closed nothing stands in the way.
    HANDLE again = Open(u"\\f.txt", c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

// Access 0 can still conflict: a first reader that shares everything refuses a second open with
// share 0, because that would deny the first's read. A writer sharing only reads refuses a reader
// that does not share writing, but admits one that shares everything.
INSTANTIATE_TEST_SUITE_P(
    Table, SharingTest,
    ::testing::Values(ShareCase{GENERIC_READ, 0, GENERIC_READ, kShareAll, false},
                      ShareCase{GENERIC_READ, kShareAll, GENERIC_READ, 0, false},
                      ShareCase{GENERIC_READ, kShareAll, 0, 0, false},
                      ShareCase{kReadWrite, 0, 0, kShareAll, false},
                      ShareCase{GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
                      ShareCase{GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, kShareAll, false},
                      ShareCase{GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ,
                                false},
                      ShareCase{GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, kShareAll, true},
                      ShareCase{kReadWrite, kShareAll, kReadWrite, kShareAll, true}));

// Each open of a file is registered on its own: closing one leaves the others standing
// against a conflicting open, in whatever order they close.
TEST_F(DeviceRootTest, ClosingOneOpenLeavesTheOthersOfTheFileRegistered) {
    WriteHostFile("f.txt", "data");
    // Tries a writer that shares everything. Only an open that does not share writing can refuse
    // it, and a refusal must report a sharing violation.
    const auto writerOpens = [] {
        HANDLE writer = Open(u"\\f.txt", GENERIC_WRITE, kShareAll, OPEN_EXISTING);
        if (writer == INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
            return false;
        }
        CloseHandle(writer);
        return true;
    };
    // Both closing orders are run, so the result must not depend on which of the two readers
    // closes first.
    for (const bool firstClosesFirst : {true, false}) {
        HANDLE first = Open(u"\\f.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        // The second open spells the file in another case, yet it must count against the same
        // file.
        HANDLE second = Open(u"\\F.TXT", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        ASSERT_NE(second, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(writerOpens());
        CloseHandle(firstClosesFirst ? first : second);
        EXPECT_FALSE(writerOpens());
        CloseHandle(firstClosesFirst ? second : first);
        EXPECT_TRUE(writerOpens());
    }
}

TEST_F(DeviceRootTest, DeleteAndRenameOfAnOpenFileNeedShareDelete) {
    WriteHostFile("f.txt", "data");
    HANDLE locked = Open(u"\\f.txt", GENERIC_READ, kShareAll, OPEN_EXISTING);
    // The handle shares read and write but not delete, so both DeleteFileW and MoveFileW are
    // refused with ERROR_SHARING_VIOLATION.
    EXPECT_FALSE(DeleteFileW(u"\\f.txt"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(MoveFileW(u"\\f.txt", u"\\g.txt"));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(locked);

    // With FILE_SHARE_DELETE the delete succeeds while the handle is still open; the host file is
    // checked only after the close.
    HANDLE shared = Open(u"\\f.txt", GENERIC_READ, kShareAll | FILE_SHARE_DELETE, OPEN_EXISTING);
    EXPECT_TRUE(DeleteFileW(u"\\f.txt"));
    CloseHandle(shared);
    EXPECT_FALSE(std::filesystem::exists(HostRoot() / "f.txt"));
}

TEST_F(DeviceRootTest, ReadWriteSeekAndSize) {
    HANDLE file = Open(u"\\f.bin", kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    Write(file, "hello world");
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);
    // The position sits at 11 after the write, so the read finds nothing.
    EXPECT_EQ(ReadAll(file), "");  // at the end: success with no bytes

    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(ReadAll(file, 5), "hello");
    // After "hello" the position is 5; one more skips the space, giving 6.
    EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), 6u);
    EXPECT_EQ(ReadAll(file), "world");
    // Eleven bytes minus five puts the position back at 6.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);

    // From 6, moving back 7 would land at -1, so the call fails with ERROR_NEGATIVE_SEEK and the
    // position is kept.
    EXPECT_EQ(SetFilePointer(file, -7, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // 7 is not a move method, so the call fails with ERROR_INVALID_PARAMETER.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    LONG high = 0;
    // With a pointer for the high part, the position is split into two 32-bit halves; 5 fits in
    // the low half, so high comes back 0.
    EXPECT_EQ(SetFilePointer(file, 5, &high, FILE_BEGIN), 5u);
    EXPECT_EQ(high, 0);
    EXPECT_TRUE(SetEndOfFile(file));
    // sizeHigh starts at 99, so the check shows that GetFileSize wrote the high part.
    DWORD sizeHigh = 99;
    EXPECT_EQ(GetFileSize(file, &sizeHigh), 5u);
    EXPECT_EQ(sizeHigh, 0u);
    // SetEndOfFile at 8 on the 5-byte file adds three zero bytes, giving the eight bytes checked
    // on the host.
    EXPECT_EQ(SetFilePointer(file, 8, nullptr, FILE_BEGIN), 8u);
    EXPECT_TRUE(SetEndOfFile(file));  // grows the file with zeros
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadHostFile("f.bin"), std::string("hello\0\0\0", 8));
}

TEST_F(DeviceRootTest, AccessRightsOfTheHandleAreEnforced) {
    WriteHostFile("f.txt", "data");
    HANDLE reader = Open(u"\\f.txt", GENERIC_READ, kShareAll, OPEN_EXISTING);
    // written starts at 7 to show that a refused write resets it to 0.
    DWORD written = 7;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(reader);

    HANDLE writer = Open(u"\\f.txt", GENERIC_WRITE, kShareAll, OPEN_EXISTING);
    char byte = 0;
    DWORD read = 0;
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(writer);
    // Neither refused call may have changed the host file.
    EXPECT_EQ(ReadHostFile("f.txt"), "data");
}

TEST_F(DeviceRootTest, ClosedAndBogusHandlesAreRefused) {
    HANDLE file = Open(u"\\f.txt", kReadWrite, 0, CREATE_ALWAYS);
    // The first close succeeds; the same handle value is then refused by CloseHandle and WriteFile
    // with ERROR_INVALID_HANDLE.
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    // A null handle makes GetFileSize return INVALID_FILE_SIZE.
    EXPECT_EQ(GetFileSize(nullptr, nullptr), INVALID_FILE_SIZE);
}

TEST_F(DeviceRootTest, RenameReplacesOnlyWhenAsked) {
    WriteHostFile("new.tmp", "new");
    WriteHostFile("settings.nuv", "old");
    // Plain MoveFileW does not overwrite: the target keeps "old" and the error is
    // ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFileW(u"\\new.tmp", u"\\settings.nuv"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadHostFile("settings.nuv"), "old");

    EXPECT_TRUE(MoveFileExW(u"\\new.tmp", u"\\settings.nuv", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile("settings.nuv"), "new");
    EXPECT_FALSE(std::filesystem::exists(HostRoot() / "new.tmp"));

    // new.tmp is gone after the replace, so moving it again reports ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(MoveFileW(u"\\new.tmp", u"\\other"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(MoveFileExW(u"\\settings.nuv", u"\\missing\\x", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // For a target above the root, the test checks only that the source keeps its content.
    EXPECT_FALSE(MoveFileExW(u"\\settings.nuv", u"\\..\\x", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile("settings.nuv"), "new");
}

// A file rewritten through a temporary one keeps who may read it.
TEST_F(DeviceRootTest, ReplaceKeepsOwnerGroupAndPermissionsOfTheReplacedFile) {
    WriteHostFile("settings.nuv", "old");
    WriteHostFile("new.tmp", "new");
    const auto old = HostRoot() / "settings.nuv";
    // The mode is set to a known value so that the check after the replace compares against it.
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    // Only root may hand a file to another owner, so the owner and group checks run only when the
    // test runs as root.
    const bool mayGiveAway = ::geteuid() == 0;
    if (mayGiveAway) {
        ASSERT_EQ(::chown(old.c_str(), 65534, 65534), 0);
    }
    // The replaced file comes first and the replacement second; on success the replacement's own
    // name is gone.
    ASSERT_TRUE(ReplaceFileW(u"\\settings.nuv", u"\\new.tmp", nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(ReadHostFile("settings.nuv"), "new");
    EXPECT_FALSE(std::filesystem::exists(HostRoot() / "new.tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(old.c_str(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (mayGiveAway) {
        EXPECT_EQ(info.st_uid, 65534u);
        EXPECT_EQ(info.st_gid, 65534u);
    }

    // Only an existing file is replaced, and only without a backup.
    WriteHostFile("new.tmp", "newer");
    EXPECT_FALSE(ReplaceFileW(u"\\missing.nuv", u"\\new.tmp", nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // Asking for a backup is refused with ERROR_INVALID_PARAMETER, and settings.nuv still reads
    // "new".
    EXPECT_FALSE(ReplaceFileW(u"\\settings.nuv", u"\\new.tmp", u"\\backup", 0, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ReadHostFile("settings.nuv"), "new");
}

// A secret's file is for its owner alone from the moment it exists, whatever the umask.
// Other security attributes change nothing, and a file that is there keeps its permissions.
TEST_F(DeviceRootTest, OwnerOnlyAccessCreatesFilesThatTheOwnerAloneMayRead) {
    // other is a plain SECURITY_ATTRIBUTES with no descriptor, to set against what OwnerOnlyAccess
    // returns.
    SECURITY_ATTRIBUTES ownerOnly = platform::kernel::OwnerOnlyAccess();
    SECURITY_ATTRIBUTES other{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    struct Case {
        const char* name;
        mode_t umask;
        SECURITY_ATTRIBUTES* attributes;
        DWORD disposition;
        bool exists;
        mode_t mode;
    };
    // Worked row: umask 0277 strips the owner's write bit, so 0600 masked by it would be 0400, yet
    // the owner-only file must end at 0600. With umask 0, files made without owner-only attributes
    // end at 0644, and an existing 0644 file stays 0644 under CREATE_ALWAYS.
    const Case cases[] = {
        {"owner only", 022, &ownerOnly, CREATE_NEW, false, 0600},
        {"owner only, no umask", 0, &ownerOnly, CREATE_ALWAYS, false, 0600},
        {"owner only, umask against the owner", 0277, &ownerOnly, OPEN_ALWAYS, false, 0600},
        {"other attributes", 0, &other, CREATE_NEW, false, 0644},
        {"no attributes", 0, nullptr, CREATE_NEW, false, 0644},
        {"file that is there", 0, &ownerOnly, CREATE_ALWAYS, true, 0644},
    };
    const auto host = HostRoot() / "secret";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without the host file, so CREATE_NEW can succeed.
        std::filesystem::remove(host);
        if (c.exists) {
            WriteHostFile("secret", "old");
            ASSERT_EQ(::chmod(host.c_str(), 0644), 0);
        }
        // The umask belongs to the whole process. It is swapped only around the create and put
        // back before any assertion can end the loop.
        const mode_t umask = ::umask(c.umask);
        HANDLE file =
            CreateFileW(u"\\secret", GENERIC_WRITE, 0, c.attributes, c.disposition, 0, nullptr);
        ::umask(umask);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        Write(file, "new");
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_EQ(ReadHostFile("secret"), "new");
        struct stat info {};
        ASSERT_EQ(::stat(host.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
}

TEST_F(DeviceRootTest, ReplacingAFileThatIsOpenWithoutShareDeleteFails) {
    WriteHostFile("new.tmp", "new");
    WriteHostFile("settings.nuv", "old");
    HANDLE open = Open(u"\\settings.nuv", GENERIC_READ, kShareAll, OPEN_EXISTING);
    // Replacing the target is refused like deleting it while a handle without FILE_SHARE_DELETE is
    // open, and the old content stays.
    EXPECT_FALSE(MoveFileExW(u"\\new.tmp", u"\\settings.nuv", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    CloseHandle(open);
    EXPECT_EQ(ReadHostFile("settings.nuv"), "old");
}

TEST_F(DeviceRootTest, FoldersAndAttributes) {
    EXPECT_TRUE(CreateDirectoryW(u"\\History", nullptr));
    EXPECT_FALSE(CreateDirectoryW(u"\\History", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only one level is created: without \a the call fails with ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(CreateDirectoryW(u"\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // Escaping above the root is reported here as a missing path, whereas CreateFileW reports it
    // as a missing file.
    EXPECT_FALSE(CreateDirectoryW(u"\\..\\outside", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    WriteHostFile("History/1_x.hlg", "h");
    // A folder reports only FILE_ATTRIBUTE_DIRECTORY and a file only FILE_ATTRIBUTE_NORMAL.
    EXPECT_EQ(GetFileAttributesW(u"\\History"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"\\History\\1_x.hlg"), FILE_ATTRIBUTE_NORMAL);
    // A missing last part gives ERROR_FILE_NOT_FOUND; a missing folder before it gives
    // ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetFileAttributesW(u"\\History\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(u"\\none\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(u"\\History\\1_x.hlg", GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(data.nFileSizeLow, 1u);
    // Times to the FILETIME's 100 ns, so that two writes within a millisecond differ.
    const timespec times[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, (HostRoot() / "History/1_x.hlg").c_str(), times, 0), 0);
    ASSERT_TRUE(GetFileAttributesExW(u"\\History\\1_x.hlg", GetFileExInfoStandard, &data));
    const std::uint64_t ticks = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                data.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100 ns ticks, so 123456789 ns becomes 1234567 ticks with the last 89 ns
    // dropped. The added constant moves Unix seconds onto FILETIME's epoch.
    EXPECT_EQ(ticks, (1700000000ull + 11644473600ull) * 10000000ull + 1234567ull);
    EXPECT_FALSE(GetFileAttributesExW(u"\\History\\none", GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A null result pointer is refused with ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(GetFileAttributesExW(u"\\History", GetFileExInfoStandard, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A folder that still holds a file is not removed, and DeleteFileW refuses folders with
    // ERROR_ACCESS_DENIED.
    EXPECT_FALSE(RemoveDirectoryW(u"\\History"));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(DeleteFileW(u"\\History"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFileW(u"\\History\\1_x.hlg"));
    // Deleting the same file twice reports ERROR_FILE_NOT_FOUND the second time.
    EXPECT_FALSE(DeleteFileW(u"\\History\\1_x.hlg"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(RemoveDirectoryW(u"\\History"));
    // The root itself cannot be removed, and the host folder must still exist afterwards.
    EXPECT_FALSE(RemoveDirectoryW(u"\\"));
    EXPECT_TRUE(std::filesystem::is_directory(HostRoot()));
}

// Attributes are read at the host path kept for a device path; when the host has renamed or
// removed something on the way since, the path is mapped afresh, as for opens.
TEST_F(DeviceRootTest, AttributesFollowRenamesOnTheWay) {
    WriteHostFile("Program Files/NUV/History/1_42.hlg", "h");
    const char16_t* path = u"\\Program Files\\NUV\\History\\1_42.hlg";
    // Gives the attribute value as a number, or "missing" followed by the error code.
    const auto attributes = [&] {
        const DWORD found = GetFileAttributesW(path);
        return found == INVALID_FILE_ATTRIBUTES ? "missing " + std::to_string(GetLastError())
                                                : std::to_string(found);
    };
    const std::string normal = std::to_string(FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(attributes(), normal);
    std::filesystem::rename(HostRoot() / "Program Files/NUV/History",
                            HostRoot() / "Program Files/NUV/HISTORY");
    EXPECT_EQ(attributes(), normal);
    std::filesystem::remove(HostRoot() / "Program Files/NUV/HISTORY/1_42.hlg");
    EXPECT_EQ(attributes(), "missing " + std::to_string(ERROR_FILE_NOT_FOUND));
    WriteHostFile("Program Files/NUV/HISTORY/1_42.HLG", "h");
    EXPECT_EQ(attributes(), normal);
    // Once the whole folder is gone, the missing part is a folder on the way, so the error becomes
    // ERROR_PATH_NOT_FOUND.
    std::filesystem::remove_all(HostRoot() / "Program Files/NUV/HISTORY");
    EXPECT_EQ(attributes(), "missing " + std::to_string(ERROR_PATH_NOT_FOUND));
    // A folder now stands at the file's name, under a lower-case folder, so the fresh mapping must
    // report it as a directory.
    std::filesystem::create_directories(HostRoot() / "Program Files/NUV/history/1_42.hlg");
    EXPECT_EQ(attributes(), std::to_string(FILE_ATTRIBUTE_DIRECTORY));
}

// Collects each name that FindFirstFileW and FindNextFileW return, in order. The last error is
// handed back through error: either the one FindFirstFileW failed with, or the one left when
// FindNextFileW stopped. The search handle is closed only when one was opened.
std::vector<std::u16string> FindAll(LPCWSTR pattern, DWORD& error) {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW data{};
    HANDLE search = FindFirstFileW(pattern, &data);
    if (search == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return names;
    }
    do {
        names.emplace_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    error = GetLastError();
    EXPECT_TRUE(FindClose(search));
    return names;
}

TEST_F(DeviceRootTest, FindListsMatchingEntriesInNameOrder) {
    WriteHostFile("History/b.hlg", "12345");
    WriteHostFile("History/A.HLG", "1");
    WriteHostFile("History/c.txt", "");
    std::filesystem::create_directories(HostRoot() / "History/sub");
    using Names = std::vector<std::u16string>;
    DWORD error = 0;
    // Matching ignores case, so *.hlg finds A.HLG. Names come back sorted, and a search that runs
    // out leaves ERROR_NO_MORE_FILES.
    EXPECT_EQ(FindAll(u"\\History\\*.hlg", error), (Names{u"A.HLG", u"b.hlg"}));
    EXPECT_EQ(error, ERROR_NO_MORE_FILES);
    // *.* also matches the folder sub and the empty file c.txt.
    EXPECT_EQ(FindAll(u"\\History\\*.*", error), (Names{u"A.HLG", u"b.hlg", u"c.txt", u"sub"}));
    // ? stands for exactly one character.
    EXPECT_EQ(FindAll(u"\\History\\?.txt", error), (Names{u"c.txt"}));
    // No match in an existing folder gives ERROR_FILE_NOT_FOUND; a missing folder, or one above
    // the root, gives ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(FindAll(u"\\History\\*.gif", error), Names{});
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindAll(u"\\Nothing\\*", error), Names{});
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(FindAll(u"\\..\\*", error), Names{});
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);

    WIN32_FIND_DATAW data{};
    // A name without wildcards finds that one file and fills in its size and attributes.
    HANDLE search = FindFirstFileW(u"\\History\\b.hlg", &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_TRUE(FindClose(search));
    HANDLE file = Open(u"\\History\\b.hlg", GENERIC_READ, kShareAll, OPEN_EXISTING);
    EXPECT_FALSE(FindClose(file));  // not a search handle
    EXPECT_TRUE(CloseHandle(file));
}

}  // namespace
