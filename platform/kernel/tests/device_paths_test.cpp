#include <optional>
#include <string>

#include "device_root.h"
#include "platform/device_paths.h"

namespace {

struct PathCase {
    std::u16string device;
    std::optional<std::string> host;  // relative to the root; nullopt: refused
};

class DevicePathTest : public DeviceRootTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DevicePathTest, MapsBelowTheRootOrRefuses) {
    const auto mapped = platform::device::ToHostPath(GetParam().device);
    if (!GetParam().host) {
        EXPECT_FALSE(mapped.has_value());
        return;
    }
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(*mapped, GetParam().host->empty() ? HostRoot() : HostRoot() / *GetParam().host);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DevicePathTest,
    ::testing::Values(
        PathCase{u"\\Program Files\\NUV\\nuv_pda.nuv", "Program Files/NUV/nuv_pda.nuv"},
        PathCase{u"\\", ""}, PathCase{u"", ""},
        // No current folder on the device: a relative name starts at the root.
        PathCase{u"fonts\\DIVira.ttf", "fonts/DIVira.ttf"},
        // Forward slashes separate like backslashes, so a host-style path stays inside.
        PathCase{u"/etc/passwd", "etc/passwd"}, PathCase{u"\\a/b\\c", "a/b/c"},
        PathCase{u"\\a\\\\b\\.\\c\\", "a/b/c"}, PathCase{u"\\a\\b\\..\\c", "a/c"},
        PathCase{u"\\a\\..\\..\\x", std::nullopt}, PathCase{u"..\\x", std::nullopt},
        PathCase{u"\\a/../../x", std::nullopt},
        PathCase{u"\\History\\1_..\\..\\..\\..\\x.hlg", std::nullopt},
        PathCase{u"C:\\Windows", std::nullopt}, PathCase{u"\\file.txt:stream", std::nullopt},
        PathCase{u"\\\\server\\share\\x", std::nullopt}, PathCase{u"//server/share", std::nullopt},
        PathCase{u"\\a\\b*", std::nullopt}, PathCase{u"\\a\\b?c", std::nullopt},
        PathCase{std::u16string(u"\\a\0b", 4), std::nullopt},
        PathCase{u"\\\u041F\u0440\u0438\u0432\u0435\u0442.txt",
                 "\u041F\u0440\u0438\u0432\u0435\u0442.txt"}));

TEST_F(DeviceRootTest, MatchesExistingNamesWhateverTheirCase) {
    WriteHostFile("Program Files/NUV/Languages/English.lng", "x");
    const auto mapped =
        platform::device::ToHostPath(u"\\program files\\nuv\\LANGUAGES\\english.LNG");
    ASSERT_TRUE(mapped.has_value());
    EXPECT_EQ(*mapped, HostRoot() / "Program Files/NUV/Languages/English.lng");
    // A name that does not exist yet keeps the case it was given.
    EXPECT_EQ(*platform::device::ToHostPath(u"\\program files\\New.txt"),
              HostRoot() / "Program Files/New.txt");
}

// Paths are mapped again after what they named was renamed, removed or came to exist.
TEST_F(DeviceRootTest, MappingFollowsRenamesAndNewEntries) {
    const std::u16string path = u"\\program files\\nuv\\history\\A.HLG";
    WriteHostFile("Program Files/NUV/History/a.hlg", "x");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/History/a.hlg");
    std::filesystem::rename(HostRoot() / "Program Files/NUV/History",
                            HostRoot() / "Program Files/NUV/HISTORY");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/HISTORY/a.hlg");
    std::filesystem::remove(HostRoot() / "Program Files/NUV/HISTORY/a.hlg");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/HISTORY/A.HLG");
    WriteHostFile("Program Files/NUV/HISTORY/a.Hlg", "x");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/HISTORY/a.Hlg");
    EXPECT_FALSE(platform::device::ToHostPath(path + u"\\..\\..\\..\\..\\..\\x"));
}

// The folder a path passes through may be replaced by moving the one above it away.
TEST_F(DeviceRootTest, MappingFollowsAFolderReplacedThroughItsParent) {
    const std::u16string path = u"\\Program Files\\NUV\\History\\B.HLG";
    WriteHostFile("Program Files/NUV/History/a.hlg", "x");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/History/B.HLG");
    std::filesystem::rename(HostRoot() / "Program Files/NUV", HostRoot() / "Program Files/Old");
    WriteHostFile("Program Files/NUV/History/b.hlg", "x");
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "Program Files/NUV/History/b.hlg");
}

// A host folder may hold names that differ only in case; while one of them is left, it is found.
TEST_F(DeviceRootTest, NamesDifferingOnlyInCaseAreFoundWhileOneIsLeft) {
    const std::u16string path = u"\\History\\A.HLG";
    WriteHostFile("History/a.hlg", "x");
    WriteHostFile("History/a.Hlg", "x");
    const auto first = platform::device::ToHostPath(path)->filename();
    ASSERT_TRUE(first == "a.hlg" || first == "a.Hlg");
    std::filesystem::remove(HostRoot() / "History" / first);
    const auto left = first == "a.hlg" ? "a.Hlg" : "a.hlg";
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "History" / left);
    std::filesystem::remove(HostRoot() / "History" / left);
    EXPECT_EQ(*platform::device::ToHostPath(path), HostRoot() / "History/A.HLG");
}

TEST_F(DeviceRootTest, RootIsAbsoluteAndCreated) {
    EXPECT_TRUE(platform::device::Root().is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(platform::device::Root()));
    EXPECT_EQ(platform::device::Root(), HostRoot());
}

}  // namespace
