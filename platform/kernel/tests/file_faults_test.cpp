/*
 * Exercises the fault injection of platform/testing/file_faults through the Win32 file calls.
 * FailAfter(n, mode) lets n counted operations pass, then makes the next one fail or write only
 * half, once. Opening for writing, writes, SetEndOfFile, renames, replaces and deletes are
 * counted, while reads are not. A call hit by the fault leaves the host files as they were.
 * FileFaultsTest resets the faults before the root is removed, so a fault armed in one test cannot
 * reach the next.
 */
#include "platform/testing/file_faults.h"
#include "device_root.h"
#include "win32/kernel.h"

namespace {

namespace faults = platform::file_faults;

class FileFaultsTest : public DeviceRootTest {
  protected:
    void TearDown() override {
        faults::Reset();
        DeviceRootTest::TearDown();
    }
};

HANDLE OpenForWriting(LPCWSTR path, DWORD disposition) {
    return CreateFileW(path, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
}

TEST_F(FileFaultsTest, FailsTheOperationAfterTheAllowedOnesAndOnlyOnce) {
    HANDLE file = OpenForWriting(u"\\f.txt", CREATE_ALWAYS);
    // The fault is armed after the open, so the open is not counted. The first write passes, the
    // second fails with ERROR_DISK_FULL and writes nothing, and the third goes through.
    faults::FailAfter(1, faults::Mode::Fail);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    EXPECT_FALSE(WriteFile(file, "def", 3, &written, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(WriteFile(file, "ghi", 3, &written, nullptr));
    CloseHandle(file);
    EXPECT_EQ(ReadHostFile("f.txt"), "abcghi");
}

TEST_F(FileFaultsTest, ShortWriteWritesHalfAndReportsIt) {
    HANDLE file = OpenForWriting(u"\\f.txt", CREATE_ALWAYS);
    // With ShortWrite the first write keeps 3 of its 6 bytes and still reports success, with
    // written set to 3.
    faults::FailAfter(0, faults::Mode::ShortWrite);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "abcdef", 6, &written, nullptr));
    EXPECT_EQ(written, 3u);
    CloseHandle(file);
    EXPECT_EQ(ReadHostFile("f.txt"), "abc");
}

BOOL OpenAndClose(LPCWSTR path, DWORD disposition) {
    HANDLE file = OpenForWriting(path, disposition);
    // CloseHandle runs only when the open succeeded, so a failed open returns FALSE without
    // closing anything.
    return file != INVALID_HANDLE_VALUE && CloseHandle(file) ? TRUE : FALSE;
}

// Each counted operation, hit by the fault, fails and leaves the files as they were.
struct FaultedCall {
    const char* name;
    BOOL (*call)();
};

class FaultedCallTest : public FileFaultsTest, public ::testing::WithParamInterface<FaultedCall> {};

TEST_P(FaultedCallTest, FailsWithoutChangingAnything) {
    // Two kept files give each call something to change: CreateNew targets new.txt, and the others
    // use a.txt and b.txt.
    WriteHostFile("a.txt", "kept");
    WriteHostFile("b.txt", "also kept");
    faults::FailAfter(0, faults::Mode::Fail);
    EXPECT_FALSE(GetParam().call());
    EXPECT_EQ(ReadHostFile("a.txt"), "kept");
    EXPECT_EQ(ReadHostFile("b.txt"), "also kept");
    EXPECT_FALSE(std::filesystem::exists(HostRoot() / "new.txt"));
    // The fault was used up: the same call now goes through.
    EXPECT_TRUE(GetParam().call());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FaultedCallTest,
    ::testing::Values(
        FaultedCall{"CreateNew", [] { return OpenAndClose(u"\\new.txt", CREATE_NEW); }},
        FaultedCall{"Truncate", [] { return OpenAndClose(u"\\a.txt", TRUNCATE_EXISTING); }},
        FaultedCall{"Replace",
                    [] { return MoveFileExW(u"\\a.txt", u"\\b.txt", MOVEFILE_REPLACE_EXISTING); }},
        FaultedCall{
            "ReplaceFile",
            [] { return ReplaceFileW(u"\\b.txt", u"\\a.txt", nullptr, 0, nullptr, nullptr); }},
        FaultedCall{"Delete", [] { return DeleteFileW(u"\\a.txt"); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FileFaultsTest, SetEndOfFileCountsAndReadsDoNot) {
    WriteHostFile("a.txt", "kept");
    // The handle is opened before the fault is armed, so the open does not use it up.
    HANDLE file = CreateFileW(u"\\a.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);  // opening for writing is the first counted operation
    faults::FailAfter(0, faults::Mode::Fail);
    char buffer[4];
    DWORD read = 0;
    // The two-byte read passes although the fault is armed; SetEndOfFile takes the fault, so the
    // file keeps all four bytes.
    EXPECT_TRUE(ReadFile(file, buffer, 2, &read, nullptr));
    EXPECT_FALSE(SetEndOfFile(file));
    CloseHandle(file);
    EXPECT_EQ(ReadHostFile("a.txt"), "kept");
}

}  // namespace
