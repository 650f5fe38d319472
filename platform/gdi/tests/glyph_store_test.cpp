// Glyphs kept from one run for the next: taken by the fonts opened later, and written again
// with what was rendered since. Each test draws at sizes no other test uses: the fonts of the
// process stay open, and only a font opened afresh takes kept glyphs.
#include "gdi/glyph_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "gdi/file_state.h"

namespace platform::gdi {
namespace {

namespace fs = std::filesystem;

FontRequest RequestOf(int height) {
    FontRequest request;
    // Dereferenced without a check: the tests need the font set to match Tahoma with neither bold
    // nor italic.
    request.face = *FontSet::Get().Match(u"Tahoma", false, false);
    request.height = height;
    return request;
}

// A glyph no face draws: a solid square.
Glyph MarkedGlyph() {
    // The 3 by 3 block of coverage 200 matches no rendered letter, so drawing it proves the glyph
    // came from the store.
    Glyph glyph{0, 3, 3, 3, 4, GlyphStride(3), {}};
    glyph.coverage.assign(static_cast<std::size_t>(glyph.stride) * 3, 0);
    for (int y = 0; y < 3; ++y) {
        std::fill_n(glyph.coverage.begin() + y * glyph.stride, 3, 200);
    }
    return glyph;
}

StoredFont MarkedFont(int height, std::string fileState) {
    const FontRequest request = RequestOf(height);
    StoredFont font{FontKey::Of(request), std::move(fileState), FontMetrics{}, {}};
    // An ascent of 99 is not what the face gives at these heights, so it shows the metrics came
    // from the store.
    font.metrics.ascent = 99;
    font.glyphs.emplace_back(U'A', MarkedGlyph());
    return font;
}

// Looks up a font by the key its height gives. It returns null if the font is absent, and the
// pointer is valid only while the vector lives.
const StoredFont* FontIn(const std::vector<StoredFont>& fonts, int height) {
    const FontKey key = FontKey::Of(RequestOf(height));
    const auto found = std::find_if(fonts.begin(), fonts.end(),
                                    [&](const StoredFont& font) { return font.key == key; });
    return found == fonts.end() ? nullptr : &*found;
}

bool HasGlyph(const StoredFont& font, char32_t codePoint) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(),
                       [&](const auto& glyph) { return glyph.first == codePoint; });
}

class GlyphStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty identity, the file identity checks in these tests would prove nothing.
        ASSERT_FALSE(glyph_store::Identity().empty());
        folder_ =
            fs::path(::testing::TempDir()) / ("nuv_glyph_store_" + std::to_string(::getpid()));
        // Removes what a previous run with the same process id left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Gives the store an empty path before the folder is removed, so no test's save goes to
        // another test's file.
        glyph_store::KeepIn({});
        fs::remove_all(folder_);
    }

    fs::path File() const { return folder_ / "glyphs"; }
    void Write(std::vector<StoredFont> fonts) const {
        // Writes under the running store's identity, so the store accepts the file as its own.
        const auto bytes = GlyphFileBytes(glyph_store::Identity(), std::move(fonts));
        std::ofstream(File(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<StoredFont> Read() const { return ReadGlyphFile(File(), glyph_store::Identity()); }
    // Returns 0 if the file cannot be stat'd. The tests compare inodes to tell whether a save
    // wrote the file again.
    static ino_t InodeOf(const fs::path& file) {
        struct stat status {};
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    }

    fs::path folder_;
};

TEST_F(GlyphStoreTest, AFontOpenedLaterDrawsItsKeptGlyphsAndRendersTheRest) {
    // The file state is taken from the face file as it is now, so the kept font counts as current.
    Write({MarkedFont(37, FileStateOf(RequestOf(37).face.file))});
    glyph_store::KeepIn(File());
    // Height 37 is used by no other test, so this font is opened afresh and reads the file set
    // just before.
    const auto font = FontInstance::Get(RequestOf(37));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Metrics().ascent, 99);
    EXPECT_EQ(font->GlyphOf(U'A').coverage, MarkedGlyph().coverage);
    const Glyph& rendered = font->GlyphOf(U'B');
    // 'B' was not kept, so this glyph needs the face itself.
    EXPECT_GT(rendered.width, 0) << "the face is opened for a glyph that was not kept";
    EXPECT_TRUE(std::any_of(rendered.coverage.begin(), rendered.coverage.end(),
                            [](std::uint8_t value) { return value != 0; }));
}

TEST_F(GlyphStoreTest, GlyphsKeptFromAFontFileThatChangedSinceAreNotDrawn) {
    // A file state that the face file does not have, so the kept font is stale.
    Write({MarkedFont(39, "0 0 0 0 0")});
    glyph_store::KeepIn(File());
    const auto font = FontInstance::Get(RequestOf(39));
    ASSERT_NE(font, nullptr);
    // Neither the kept metrics nor the kept glyph may be used.
    EXPECT_NE(font->Metrics().ascent, 99);
    EXPECT_NE(font->GlyphOf(U'A').coverage, MarkedGlyph().coverage);
}

TEST_F(GlyphStoreTest, ASaveKeepsWhatWasRenderedWithWhatTheFileHadForOtherFonts) {
    // The file holds only the 53 px font, and only the 41 px font is rendered below.
    Write({MarkedFont(53, FileStateOf(RequestOf(53).face.file))});
    glyph_store::KeepIn(File());
    const auto font = FontInstance::Get(RequestOf(41));
    ASSERT_NE(font, nullptr);
    // Measuring the text renders its glyphs, and the save then picks them up.
    font->Advances(u"Hi\u4e2d");  // the last one only a fallback face has, if any
    glyph_store::Save(glyph_store::When::Idle);

    const auto fonts = Read();
    const StoredFont* rendered = FontIn(fonts, 41);
    ASSERT_NE(rendered, nullptr);
    EXPECT_TRUE(HasGlyph(*rendered, U'H'));
    EXPECT_TRUE(HasGlyph(*rendered, U'i'));
    EXPECT_FALSE(HasGlyph(*rendered, U'\u4e2d')) << "what other faces draw is not kept";
    // The first glyph kept is 'H', since code points are stored in order and 'H' (0x48) comes
    // before 'i' (0x69).
    EXPECT_EQ(rendered->glyphs.front().second.coverage, font->GlyphOf(U'H').coverage);
    const StoredFont* untouched = FontIn(fonts, 53);
    ASSERT_NE(untouched, nullptr);
    // The 53 px font was never opened in this run, yet its entry from the old file survives the
    // save.
    EXPECT_EQ(untouched->glyphs.front().second.coverage, MarkedGlyph().coverage);

    const ino_t written = InodeOf(File());
    glyph_store::Save(glyph_store::When::Idle);
    // A save that writes gives the file a new inode, so an unchanged inode shows that nothing was
    // written.
    EXPECT_EQ(InodeOf(File()), written) << "nothing new was rendered: the file stays";
    // Renders one new glyph, so the next idle save has something to write.
    font->GlyphOf(U'j');
    glyph_store::Save(glyph_store::When::Idle);
    EXPECT_NE(InodeOf(File()), written);
    EXPECT_TRUE(HasGlyph(*FontIn(Read(), 41), U'j'));
}

TEST_F(GlyphStoreTest, AFailedSaveIsTriedAgainWithNewGlyphsOrAtTheEndOnly) {
    // The folder does not exist yet, so the first save cannot write.
    const fs::path missing = folder_ / "later";
    const fs::path file = missing / "glyphs";
    // Opened once and kept across both passes, so glyphs rendered in the first pass stay rendered.
    const auto font = FontInstance::Get(RequestOf(43));
    for (const bool newGlyph : {false, true}) {
        glyph_store::KeepIn(file);
        font->GlyphOf(U'Q');
        glyph_store::Save(glyph_store::When::Idle);
        // The failed save leaves no file.
        ASSERT_FALSE(fs::exists(file));
        fs::create_directories(missing);
        if (newGlyph) {
            font->GlyphOf(U'R');
        }
        // The folder now exists. An idle save writes only if a glyph was rendered since the failed
        // save.
        glyph_store::Save(glyph_store::When::Idle);
        EXPECT_EQ(fs::exists(file), newGlyph) << "an idle point without new glyphs writes nothing";
        // The save at the end writes even with nothing new, so the 'Q' from the failed save is
        // kept.
        glyph_store::Save(glyph_store::When::End);
        const auto fonts = ReadGlyphFile(file, glyph_store::Identity());
        ASSERT_NE(FontIn(fonts, 43), nullptr) << newGlyph;
        EXPECT_TRUE(HasGlyph(*FontIn(fonts, 43), U'Q')) << newGlyph;
        // Removes the folder so that the second pass starts with the first save failing again.
        fs::remove_all(missing);
    }
}

}  // namespace
}  // namespace platform::gdi
