// Screenshots and the device's font table.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "canvas.h"
#include "gdi/font_set.h"
#include "platform/device_paths.h"

namespace platform::gdi {
namespace {

using namespace testing;

std::filesystem::path FreshFolder(const char* name) {
    // Includes the process id, and it empties the folder first so that no earlier run's files
    // remain.
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string("nuv_gdi_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(WritePng, WritesThePixelsBack) {
    Canvas canvas(3, 2);
    // Pixel (1, 0) is bytes 3 to 5 of the first RGB row read back.
    SetPixel(canvas.dc, 1, 0, RGB(10, 20, 30));
    const auto file = FreshFolder("png") / "shot.png";
    ASSERT_TRUE(WritePng(*canvas.surface, file));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(pixels[3], 10);
    EXPECT_EQ(pixels[4], 20);
    EXPECT_EQ(pixels[5], 30);
    // Pixel (0, 0) was never set, and the test needs it to read back as 255.
    EXPECT_EQ(pixels[0], 255);
    std::filesystem::remove_all(file.parent_path());
}

TEST(WritePng, FailsCleanlyForAnUnwritablePath) {
    Surface surface(2, 2);
    // The folder does not exist, so the write fails.
    EXPECT_FALSE(WritePng(surface, "/nonexistent-folder/shot.png"));
    Surface empty(0, 0);
    // A 0 by 0 surface is refused even though the path is writable.
    EXPECT_FALSE(WritePng(empty, FreshFolder("png_empty") / "empty.png"));
}

// A set, not a multiset: only which families are present matters here.
int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
    reinterpret_cast<std::set<std::u16string>*>(param)->insert(font->lfFaceName);
    return 1;
}

// Lists the families through a throwaway 1 by 1 canvas.
std::set<std::u16string> Families() {
    Canvas canvas(1, 1);
    std::set<std::u16string> families;
    EnumFontFamiliesW(canvas.dc, nullptr, CollectFamily, reinterpret_cast<LPARAM>(&families));
    return families;
}

TEST(FontResources, AddedFontJoinsTheDeviceSetUntilRemoved) {
    const auto root = FreshFolder("fonts");
    // Font paths given with backslashes below are taken relative to this root.
    device::SetRoot(root);
    std::filesystem::create_directories(root / "fonts");
    // Copied under a different file name, so the family found must come from the file's contents,
    // not its name.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
                               root / "fonts" / "DIVira.ttf");
    // A file with a font's extension but not a font's contents.
    std::ofstream(root / "fonts" / "broken.ttf") << "not a font";
    const std::set<std::u16string> before = Families();

    EXPECT_EQ(AddFontResourceW(u"\\fonts\\DIVira.ttf"), 1);
    EXPECT_EQ(AddFontResourceW(u"\\fonts\\missing.ttf"), 0);
    EXPECT_EQ(AddFontResourceW(u"\\fonts\\broken.ttf"), 0);
    // A path that climbs out of the root is refused.
    EXPECT_EQ(AddFontResourceW(u"\\..\\outside.ttf"), 0);
    std::set<std::u16string> with = Families();
    // Exactly one new family: the missing, broken and outside files added none.
    EXPECT_EQ(with.size(), before.size() + 1);
    EXPECT_TRUE(with.count(u"DejaVu Sans Condensed"));

    // The added face draws when asked for by name, narrower than DejaVu Sans.
    Canvas canvas(10, 10);
    // Measures "condensed" at -20 px in the named face, restoring and deleting the font before
    // returning.
    auto width = [&](const char16_t* face) {
        HFONT font =
            CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(canvas.dc, font);
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, u"condensed", 9, &size);
        SelectObject(canvas.dc, old);
        DeleteObject(font);
        return size.cx;
    };
    EXPECT_LT(width(u"DejaVu Sans Condensed"), width(u"DejaVu Sans"));

    EXPECT_TRUE(RemoveFontResourceW(u"\\fonts\\DIVira.ttf"));
    // The font was removed once already, so a second removal fails.
    EXPECT_FALSE(RemoveFontResourceW(u"\\fonts\\DIVira.ttf"));
    EXPECT_EQ(Families(), before);
    std::filesystem::remove_all(root);
}

// A copy of a device font, as a program often installs its own font, has the faces of the
// file it copies, under its own name, for as long as it is added.
TEST(FontResources, CopyOfADeviceFontHasItsFacesUnderItsOwnName) {
    // The copy lives outside any device fonts folder and is added by its full path.
    const auto root = FreshFolder("font-copy");
    const std::filesystem::path copy = root / "Program.ttf";
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", copy);
    FontSet& fonts = FontSet::Get();
    const auto facesOf = [&fonts](const std::filesystem::path& file) {
        std::vector<FontFace> faces;
        for (const FontFace& face : fonts.Faces()) {
            if (face.file == file.string()) {
                faces.push_back(face);
            }
        }
        return faces;
    };
    const auto original = facesOf("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // The original file must be in the set exactly once, as one face, for the comparison to hold.
    ASSERT_EQ(original.size(), 1u);

    EXPECT_EQ(fonts.AddFile(copy), 1);
    // Adding the same file again still reports one face and does not list it twice.
    EXPECT_EQ(fonts.AddFile(copy), 1);
    const auto copied = facesOf(copy);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].family, original[0].family);
    EXPECT_EQ(copied[0].style, original[0].style);
    EXPECT_TRUE(copied[0].bold);
    EXPECT_FALSE(copied[0].italic);
    // Added twice, it takes two removals before its face leaves the set.
    EXPECT_TRUE(fonts.RemoveFile(copy));
    EXPECT_EQ(facesOf(copy).size(), 1u);
    EXPECT_TRUE(fonts.RemoveFile(copy));
    EXPECT_TRUE(facesOf(copy).empty());

    // Added again (the comparison then remembered), and again after the file became a copy
    // of another device font: each time the faces of what the file holds now.
    EXPECT_EQ(fonts.AddFile(copy), 1);
    EXPECT_TRUE(facesOf(copy).at(0).bold);
    EXPECT_TRUE(fonts.RemoveFile(copy));
    // Overwrites the copy with the regular face while it is not added.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", copy,
                               std::filesystem::copy_options::overwrite_existing);
    // Re-adding reads the file as it is now, so the face is no longer bold.
    EXPECT_EQ(fonts.AddFile(copy), 1);
    EXPECT_FALSE(facesOf(copy).at(0).bold);
    EXPECT_TRUE(fonts.RemoveFile(copy));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform::gdi
