/*
 * Checks the smiley set against a fixed table of codes and file names, and checks that an animated
 * set written as a GIF reads back unchanged. The first test walks SmileyDesigns() in the same
 * order as kExpected and draws each design both animated and static. The second test writes one
 * design's frames to a temporary file with WriteSmileyGif and decodes it with giflib. It then
 * compares the screen size, the frame count, each frame's control block and each frame's raster
 * bytes.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "smiley_faces.h"

namespace {

using nuv::tools::SmileyDesigns;

// One expected row per design. From *DRINK* on, the static name runs one letter ahead of the
// animated name, and the last seven codes have no static picture.
struct Entry {
    const char* code;
    const char* animated;
    const char* still;  // "" when there is no static picture
};

// The codes in matching order with the file names the program opens.
const std::vector<Entry> kExpected = {
    {"O:-)", "aa.gif", "aa_.gif"},
    {":-)", "ab.gif", "ab_.gif"},
    {":-(", "ac.gif", "ac_.gif"},
    {";-)", "ad.gif", "ad_.gif"},
    {":-P", "ae.gif", "ae_.gif"},
    {"8-)", "af.gif", "af_.gif"},
    {":-D", "ag.gif", "ag_.gif"},
    {":-[", "ah.gif", "ah_.gif"},
    {"=-O", "ai.gif", "ai_.gif"},
    {":-*", "aj.gif", "aj_.gif"},
    {":'(", "ak.gif", "ak_.gif"},
    {":-X", "al.gif", "al_.gif"},
    {">:o", "am.gif", "am_.gif"},
    {":-|", "an.gif", "an_.gif"},
    {":-\\", "ao.gif", "ao_.gif"},
    {"*JOKINGLY*", "ap.gif", "ap_.gif"},
    {"]:->", "aq.gif", "aq_.gif"},
    {"[:-}", "ar.gif", "ar_.gif"},
    {"*KISSED*", "as.gif", "as_.gif"},
    {":-!", "at.gif", "at_.gif"},
    {"*TIRED*", "au.gif", "au_.gif"},
    {"*STOP*", "av.gif", "av_.gif"},
    {"*KISSING*", "aw.gif", "aw_.gif"},
    {"@}->--", "ax.gif", "ax_.gif"},
    {"*THUMBS UP*", "ay.gif", "ay_.gif"},
    {"*DRINK*", "az.gif", "ba_.gif"},
    {"*IN LOVE*", "ba.gif", "bb_.gif"},
    {"@=", "bb.gif", "bc_.gif"},
    {"*HELP*", "bc.gif", ""},
    {"\\m/", "bd.gif", ""},
    {"%)", "be.gif", ""},
    {"*OK*", "bf.gif", ""},
    {"*SUP*", "bg.gif", ""},
    {"*SORRY*", "bh.gif", ""},
    {"*BRAVO*", "bi.gif", ""},
};

TEST(SmileySetTest, EveryCodeHasItsFilesAndAnAnimation) {
    // The sizes must match before the loop starts, so that SmileyDesigns()[i] stays in range.
    ASSERT_EQ(SmileyDesigns().size(), kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const auto& design = SmileyDesigns()[i];
        EXPECT_EQ(design.code, kExpected[i].code);
        EXPECT_EQ(design.animatedFile, kExpected[i].animated) << design.code;
        EXPECT_EQ(design.staticFile, kExpected[i].still) << design.code;
        const auto frames = nuv::tools::DrawSmiley(design, true);
        // The test stops here when there are fewer than two frames, so frames[1] is only read when
        // it exists.
        ASSERT_GE(frames.size(), 2u) << design.code;
        // The animation must actually change between its first two frames.
        EXPECT_NE(frames[0].canvas.Pixels(), frames[1].canvas.Pixels()) << design.code;
        // Drawing the static set gives one frame even for codes whose staticFile is empty.
        EXPECT_EQ(nuv::tools::DrawSmiley(design, false).size(), 1u);
    }
}

TEST(SmileySetTest, WrittenGifDecodesWithItsFramesAndTransparency) {
    std::random_device random;
    // A random suffix keeps test runs from overwriting one another's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("nuv-smiley-" + std::to_string(random()) + ".gif");
    // Index 1 is ":-)".
    const auto frames = nuv::tools::DrawSmiley(SmileyDesigns()[1], true);
    std::string error;
    ASSERT_TRUE(nuv::tools::WriteSmileyGif(file, frames, error)) << error;

    int code = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &code);
    ASSERT_NE(gif, nullptr);
    // DGifSlurp reads every image and its extension blocks into SavedImages.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, nuv::tools::kSmileySize);
    EXPECT_EQ(gif->SHeight, nuv::tools::kSmileySize);
    ASSERT_EQ(gif->ImageCount, static_cast<int>(frames.size()));
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        // The written transparent index must be the canvas's kClear value.
        EXPECT_EQ(control.TransparentColor, nuv::tools::kClear);
        EXPECT_GT(control.DelayTime, 0);
        const auto& pixels = frames[static_cast<std::size_t>(i)].canvas.Pixels();
        // Each decoded frame must hold exactly the canvas bytes, in order from the first pixel.
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), gif->SavedImages[i].RasterBits));
    }
    // The corners lie outside the round face and stay transparent.
    EXPECT_EQ(gif->SavedImages[0].RasterBits[0], nuv::tools::kClear);
    DGifCloseFile(gif, &code);
    std::filesystem::remove(file);
}

}  // namespace
