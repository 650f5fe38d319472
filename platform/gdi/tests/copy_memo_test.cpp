// The memo a copied font file keeps of what it copies.
#include "gdi/copy_memo.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace platform::gdi {
namespace {

namespace fs = std::filesystem;

// One change to the two files and whether the memo should outlive it; `what` also serves as the
// printed case and, with its spaces removed, as the test's name.
struct MemoCase {
    const char* what;
    std::function<void(const fs::path& copy, const fs::path& original)> change;
    bool kept;  // the memo still names the original after the change
};

// gtest calls this to print a failing parameter, so a failure shows the case's description and not
// the raw bytes of the struct.
void PrintTo(const MemoCase& memoCase, std::ostream* out) {
    *out << memoCase.what;
}

class CopyMemoTest : public ::testing::TestWithParam<MemoCase> {
  protected:
    void SetUp() override {
        // The process id in the folder name keeps runs in separate processes out of each other's
        // files, and any folder left over under the same name is removed first.
        folder_ = fs::temp_directory_path() / ("nuv_copy_memo_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(Original()) << "font bytes";
        std::ofstream(Copy()) << "font bytes";
        // Setting an empty probe attribute on the copy tests whether the file system takes user
        // extended attributes at all; where it does not, the test is skipped rather than failed,
        // because, as the skip message says, no memo is kept there.
        if (::setxattr(Copy().c_str(), "user.nuv.probe", "", 0, 0) != 0) {
            GTEST_SKIP() << "this file system keeps no extended attributes: no memo is kept";
        }
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path Original() const { return folder_ / "original.ttf"; }
    fs::path Copy() const { return folder_ / "copy.ttf"; }

    fs::path folder_;
};

// The steps run in a fixed order: no memo before RememberCopy, the memo read back at once to prove
// it was stored, and only then the case's change applied and the memo checked again.
TEST_P(CopyMemoTest, NamesTheOriginalOnlyWhileNeitherFileChanged) {
    EXPECT_FALSE(RememberedOriginal(Copy())) << "a file never compared has no memo";
    RememberCopy(Copy(), Original().string());
    ASSERT_EQ(RememberedOriginal(Copy()), Original().string());
    GetParam().change(Copy(), Original());
    EXPECT_EQ(RememberedOriginal(Copy()).has_value(), GetParam().kept);
}

// Moves the modification time one second past its earlier value after rewriting, so the change
// shows even on coarse timestamps or a write landing in the same second.
void Rewrite(const fs::path& file, const char* bytes) {
    const auto written = fs::last_write_time(file);
    std::ofstream(file) << bytes;
    fs::last_write_time(file, written + std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CopyMemoTest,
    ::testing::Values(
        MemoCase{"nothing", [](const fs::path&, const fs::path&) {}, true},
        MemoCase{"the copy rewritten",
                 [](const fs::path& copy, const fs::path&) { Rewrite(copy, "other bytes"); },
                 false},
        MemoCase{"the original rewritten",
                 [](const fs::path&, const fs::path& original) { Rewrite(original, "newer font"); },
                 false},
        MemoCase{"the copy replaced by another file",
                 [](const fs::path& copy, const fs::path& original) {
                     // The new file at the copy's path has exactly the original's bytes, yet the
                     // case still expects the memo to be gone.
                     fs::remove(copy);
                     fs::copy_file(original, copy);
                 },
                 false},
        MemoCase{"the original removed",
                 [](const fs::path&, const fs::path& original) { fs::remove(original); }, false}),
    [](const ::testing::TestParamInfo<MemoCase>& param) {
        // gtest names take no spaces, so "the copy rewritten" becomes "thecopyrewritten".
        std::string name = param.param.what;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace platform::gdi
