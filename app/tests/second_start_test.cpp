// A second start on the same device root draws its text from the glyphs the first one kept,
// and must look exactly the same; a damaged file of kept glyphs is rendered again.
#include <sys/stat.h>

#include "program_runner.h"

namespace nuv::testing {
namespace {

class SecondStartTest : public ProgramRunner, public ::testing::WithParamInterface<int> {
  protected:
    Picture StartAndShoot(const std::string& name) {
        const fs::path shot = File(name + ".png");
        Options options = ScreenOptions(GetParam());
        options.insert(options.end(), {"--screenshot", shot.string()});
        EXPECT_EQ(RunScript("net login\nidle\n", options), 0);
        return ReadPng(shot);
    }
    fs::path GlyphFile() const { return File(".nuv.glyphs"); }
    ino_t GlyphFileInode() const {
        struct stat status {};
        return ::stat(GlyphFile().c_str(), &status) == 0 ? status.st_ino : 0;
    }
};

TEST_P(SecondStartTest, DrawsTheSameScreenFromTheKeptGlyphs) {
    const Picture first = StartAndShoot("first");
    ASSERT_GT(first.width, 0);
    const std::string kept = ReadText(GlyphFile());
    ASSERT_FALSE(kept.empty());
    const ino_t written = GlyphFileInode();

    EXPECT_EQ(StartAndShoot("second").rgb, first.rgb);
    EXPECT_EQ(GlyphFileInode(), written) << "a start that renders nothing new writes nothing";

    std::string damaged = kept;
    damaged[damaged.size() / 2] ^= 0x55;
    std::ofstream(GlyphFile(), std::ios::binary) << damaged;
    EXPECT_EQ(StartAndShoot("after-damage").rgb, first.rgb);
    EXPECT_EQ(ReadText(GlyphFile()), kept) << "the damaged file is made again";
}

INSTANTIATE_TEST_SUITE_P(Scales, SecondStartTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace nuv::testing
