// Replacing a host file whole, with each step failing in turn.
#include "gdi/file_replace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform::gdi {
namespace {

namespace fs = std::filesystem;

// Each test's folder holds a single file, kept.bin, with "old contents", so counting the folder's
// entries reveals any temporary file a replacement leaves behind.
class FileReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::path(::testing::TempDir()) / ("nuv_file_replace_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(File()) << "old contents";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path File() const { return folder_ / "kept.bin"; }
    std::string Contents() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts every entry in the folder, files and subfolders alike, by walking a directory
    // iterator to its end.
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }

    fs::path folder_;
    const std::vector<std::uint8_t> fresh_{'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};
};

TEST_F(FileReplaceTest, TheNewBytesTakeTheFilesPlace) {
    ASSERT_TRUE(ReplaceFileWith(File(), fresh_));
    EXPECT_EQ(Contents(), "new bytes");
    EXPECT_EQ(FilesInFolder(), 1u);
    // The target need not exist beforehand: the replacement creates it.
    ASSERT_TRUE(ReplaceFileWith(folder_ / "made.bin", fresh_)) << "a missing file is made";
}

TEST_F(FileReplaceTest, AFailedStepLeavesTheOldFileAndNothingBesideIt) {
    // The predicate is asked about each step and makes a step fail by returning true; every
    // failure runs against the same file, so each must leave it untouched for the next one to
    // check.
    for (const ReplaceStep failing :
         {ReplaceStep::Create, ReplaceStep::Write, ReplaceStep::Rename}) {
        const bool replaced = ReplaceFileWith(
            File(), fresh_, [failing](ReplaceStep step) { return step == failing; });
        EXPECT_FALSE(replaced) << static_cast<int>(failing);
        EXPECT_EQ(Contents(), "old contents") << static_cast<int>(failing);
        EXPECT_EQ(FilesInFolder(), 1u) << static_cast<int>(failing);
    }
}

TEST_F(FileReplaceTest, AFolderThatIsMissingFailsTheReplacement) {
    // With the parent folder missing, the replacement returns false.
    EXPECT_FALSE(ReplaceFileWith(folder_ / "missing" / "kept.bin", fresh_));
}

}  // namespace
}  // namespace platform::gdi
