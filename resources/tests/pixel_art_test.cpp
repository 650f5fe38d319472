/*
 * Checks PixelArt's palette lookup and row-length rule, and Doubled's layout of pixels and rows.
 * Also checks that the built module carries the title, the class, both sizes of the program icon
 * and the high-resolution entry.
 */
#include "PixelArt.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ProgramResources.h"
#include "ResourceIds.h"

namespace {

TEST(PixelArtTest, MapsPaletteCharactersAndLeavesOthersTransparent) {
    // '.' is not in the palette, so those two cells must read 0.
    const platform::Image image = nuv::res::PixelArt({"ab.", ".ba"}, {{'a', 0xFF112233}, {'b', 0xFF445566}});
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    const std::vector<std::uint32_t> expected = {0xFF112233, 0xFF445566, 0,
                                                 0,          0xFF445566, 0xFF112233};
    EXPECT_EQ(image.argb, expected);
}

TEST(PixelArtTest, RowsOfDifferentLengthAreRejected) {
    // With an empty palette, the throw can come only from the length check.
    EXPECT_THROW(nuv::res::PixelArt({"ab", "abc"}, {}), std::logic_error);
}

TEST(PixelArtTest, DoubledRepeatsEachPixelTwiceInBothDirections) {
    const platform::Image image = nuv::res::PixelArt({"ab"}, {{'a', 1}, {'b', 2}});
    const platform::Image big = nuv::res::Doubled(image);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 2);
    const std::vector<std::uint32_t> expected = {1, 1, 2, 2, 1, 1, 2, 2};
    EXPECT_EQ(big.argb, expected);
}

// Three rows show that each doubled row lands right after its source row and before the next one.
// A single row could not show this.
TEST(PixelArtTest, DoubledTakesEveryRowTwiceInItsPlace) {
    const platform::Image image = nuv::res::PixelArt(
        {"ab", "cd", "ef"}, {{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}, {'e', 5}, {'f', 6}});
    const platform::Image big = nuv::res::Doubled(image);
    ASSERT_EQ(big.width, 4);
    ASSERT_EQ(big.height, 6);
    const std::vector<std::uint32_t> expected = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4,
                                                 3, 3, 4, 4, 5, 5, 6, 6, 5, 5, 6, 6};
    EXPECT_EQ(big.argb, expected);
}

TEST(ProgramResourcesTest, HasTitleClassProgramIconAndHighResolutionMarker) {
    const platform::ResourceModule& module = nuv::ProgramResources();
    EXPECT_EQ(module.strings.at(nuv::kMainWindowTitleString), u"NUV");
    EXPECT_EQ(module.strings.at(nuv::kMainWindowClassString), u"NUV");
    const auto& icon = module.iconGroups.at(nuv::kProgramIcon);
    // Two images: the 16-pixel original and its double.
    ASSERT_EQ(icon.size(), 2u);
    EXPECT_EQ(icon[0].width, 16);
    EXPECT_EQ(icon[1].width, 32);
    const std::vector<BYTE> one = {1, 0};
    EXPECT_EQ(module.custom.at(u"CEUX").at(u"HI_RES_AWARE"), one);
}

}  // namespace
