/*
 * Tests InstallProgram, which copies an image folder into the device root that DeviceRootTest
 * provides. Each test gets a fresh image beside the host root, named after it with "-image". SetUp
 * fills the image with a language file, a settings file and an empty History folder, and TearDown
 * removes it before the base class tears down. The tests check that files arrive with their
 * content and write times and that anything already in the root is kept. They also check that
 * removed parts are put back on a later install, and how folder links and non-folders in the way
 * are handled.
 */
#include <chrono>
#include <fstream>
#include <string>

#include "device_root.h"
#include "platform/device_paths.h"

namespace {

class InstallProgramTest : public DeviceRootTest {
  protected:
    void SetUp() override {
        DeviceRootTest::SetUp();
        // The image lies beside the host root, not inside it, so the root's own files never
        // include the image.
        image_ = HostRoot().string() + "-image";
        Put("Program Files/NUV/Languages/English.lng", "texts v2");
        Put("Program Files/NUV/nuv_pda.nuv", "factory settings");
        std::filesystem::create_directories(image_ / "Program Files/NUV/History");
    }
    void TearDown() override {
        // The image lies outside the host root, so it is removed here on its own.
        std::filesystem::remove_all(image_);
        DeviceRootTest::TearDown();
    }
    void Put(const std::string& relative, const std::string& content) {
        // Creates the file's folders first, because an ofstream does not create missing folders.
        std::filesystem::create_directories((image_ / relative).parent_path());
        std::ofstream(image_ / relative) << content;
    }
    std::filesystem::path image_;
};

TEST_F(InstallProgramTest, CopiesTheWholeImageIntoAnEmptyRoot) {
    // Fifty hours back is far enough from now that a copy stamped with the install time could not
    // match.
    const auto written = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
    std::filesystem::last_write_time(image_ / "Program Files/NUV/nuv_pda.nuv", written);
    ASSERT_TRUE(platform::device::InstallProgram(image_));
    EXPECT_EQ(std::filesystem::last_write_time(HostRoot() / "Program Files/NUV/nuv_pda.nuv"),
              written)
        << "an installed file keeps the time it was written in the image";
    EXPECT_EQ(ReadHostFile("Program Files/NUV/Languages/English.lng"), "texts v2");
    EXPECT_EQ(ReadHostFile("Program Files/NUV/nuv_pda.nuv"), "factory settings");
    EXPECT_TRUE(std::filesystem::is_directory(HostRoot() / "Program Files/NUV/History"));
    // No file with the .installing extension may remain anywhere in the root once the install has
    // returned.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HostRoot())) {
        EXPECT_NE(entry.path().extension(), ".installing");
    }
}

TEST_F(InstallProgramTest, NeverOverwritesWhatTheRootHas) {
    // Two files already in the root: one the image also holds and one it lacks. Both stay as they
    // were, and a later change to an image file is not copied over the installed one.
    WriteHostFile("Program Files/NUV/nuv_pda.nuv", "user settings");
    WriteHostFile("Program Files/NUV/History/1_42.hlg", "user history");
    ASSERT_TRUE(platform::device::InstallProgram(image_));
    EXPECT_EQ(ReadHostFile("Program Files/NUV/nuv_pda.nuv"), "user settings");
    EXPECT_EQ(ReadHostFile("Program Files/NUV/History/1_42.hlg"), "user history");
    EXPECT_EQ(ReadHostFile("Program Files/NUV/Languages/English.lng"), "texts v2");
    // A second install changes nothing either.
    Put("Program Files/NUV/Languages/English.lng", "texts v3");
    ASSERT_TRUE(platform::device::InstallProgram(image_));
    EXPECT_EQ(ReadHostFile("Program Files/NUV/Languages/English.lng"), "texts v2");
}

TEST_F(InstallProgramTest, PutsBackWhatWasRemovedFromTheRoot) {
    ASSERT_TRUE(platform::device::InstallProgram(image_));
    std::filesystem::remove(HostRoot() / "Program Files/NUV/Languages/English.lng");
    std::filesystem::remove_all(HostRoot() / "Program Files/NUV/History");
    // The image's own name, however it is spelt, names the same folder.
    for (const auto& image : {image_, image_ / "", image_ / "." / ""}) {
        SCOPED_TRACE(image.string());
        ASSERT_TRUE(platform::device::InstallProgram(image));
        EXPECT_EQ(ReadHostFile("Program Files/NUV/Languages/English.lng"), "texts v2");
        EXPECT_TRUE(std::filesystem::is_directory(HostRoot() / "Program Files/NUV/History"));
        EXPECT_FALSE(std::filesystem::exists(HostRoot() / "NUV"));
        // Removed again so that the next spelling has something to put back.
        std::filesystem::remove(HostRoot() / "Program Files/NUV/Languages/English.lng");
    }
}

TEST_F(InstallProgramTest, ALinkToAFolderBecomesAnEmptyFolder) {
    // A folder link in the image is installed as a real folder, not as a link, and none of the
    // linked folder's files come with it.
    std::filesystem::create_directory_symlink(image_ / "Program Files/NUV/Languages",
                                              image_ / "Program Files/NUV/Linked");
    ASSERT_TRUE(platform::device::InstallProgram(image_));
    const auto linked = HostRoot() / "Program Files/NUV/Linked";
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(linked)));
    EXPECT_TRUE(std::filesystem::is_empty(linked));
}

TEST_F(InstallProgramTest, WhatStandsInTheRootForAnImageFolderDecidesWhereItsFilesGo) {
    // In the root, Languages is a link to a folder outside the root and History is a plain file.
    // The install goes through the link, leaves the file alone and still copies the settings file,
    // but it returns false.
    const auto elsewhere = HostRoot().string() + "-elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(HostRoot() / "Program Files/NUV");
    std::filesystem::create_directory_symlink(elsewhere,
                                              HostRoot() / "Program Files/NUV/Languages");
    WriteHostFile("Program Files/NUV/History", "not a folder");
    EXPECT_FALSE(platform::device::InstallProgram(image_))
        << "a file where the image has a folder leaves the install incomplete";
    EXPECT_EQ(ReadHostFile("Program Files/NUV/History"), "not a folder");
    EXPECT_EQ(ReadHostFile("Program Files/NUV/nuv_pda.nuv"), "factory settings");
    // The language file is read where the root's link points, which shows the copy followed the
    // link.
    std::ifstream throughLink(std::filesystem::path(elsewhere) / "English.lng");
    std::string texts;
    std::getline(throughLink, texts);
    EXPECT_EQ(texts, "texts v2") << "a link to a folder is installed into";
    std::filesystem::remove_all(elsewhere);
}

TEST_F(InstallProgramTest, MissingImageIsReported) {
    // An image path that does not exist makes InstallProgram return false.
    EXPECT_FALSE(platform::device::InstallProgram(image_ / "nothing"));
}

}  // namespace
