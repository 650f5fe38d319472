#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kernel/device.h"
#include "sound/sound_log.h"
#include "win32/sound.h"

namespace {

constexpr DWORD kMessageSoundFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>(value >> (8 * i)));
    }
}

// A short silent 16-bit mono PCM file.
void WriteWav(const std::filesystem::path& file) {
    constexpr std::uint32_t kSamples = 64;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    PutLittle(out, 36 + 2 * kSamples, 4);
    out << "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 1, 2);
    PutLittle(out, 8000, 4);
    PutLittle(out, 16000, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out << "data";
    PutLittle(out, 2 * kSamples, 4);
    for (std::uint32_t i = 0; i < kSamples; ++i) {
        PutLittle(out, 0, 2);
    }
}

class PlaySoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        root_ =
            std::filesystem::temp_directory_path() / ("nuv-sound-test-" + std::to_string(random()));
        platform::device::SetRoot(root_);
        WriteWav(root_ / "Program Files/NUV/Sounds/sndMsg.wav");
        std::ofstream(root_ / "Program Files/NUV/Sounds/notes.txt") << "not a sound";
        platform::sound::UseHeadless();
    }
    void TearDown() override {
        platform::sound::UseAudioDevice();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
};

TEST_F(PlaySoundTest, HeadlessRecordsTheDevicePathsPlayed) {
    const char16_t* chime = u"\\Program Files\\NUV\\Sounds\\sndMsg.wav";
    EXPECT_TRUE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    EXPECT_TRUE(
        PlaySoundW(u"\\program files\\nuv\\sounds\\SNDMSG.WAV", nullptr, kMessageSoundFlags));
    EXPECT_EQ(platform::sound::PlayedFiles(),
              (std::vector<std::u16string>{chime, u"\\program files\\nuv\\sounds\\SNDMSG.WAV"}));
    platform::sound::UseHeadless();
    EXPECT_TRUE(platform::sound::PlayedFiles().empty());
}

struct SilentCase {
    const char* name;
    const char16_t* path;
    DWORD flags;
};

class SilentSoundTest : public PlaySoundTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentSoundTest, PlaysNothingAndReturnsFalse) {
    EXPECT_FALSE(PlaySoundW(GetParam().path, nullptr, GetParam().flags));
    EXPECT_TRUE(platform::sound::PlayedFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SilentSoundTest,
    ::testing::Values(
        SilentCase{"MissingFile", u"\\Program Files\\NUV\\Sounds\\none.wav", kMessageSoundFlags},
        SilentCase{"NotAWav", u"\\Program Files\\NUV\\Sounds\\notes.txt", kMessageSoundFlags},
        SilentCase{"OutsideTheRoot", u"\\..\\sndMsg.wav", kMessageSoundFlags},
        SilentCase{"AliasNotFile", u"\\Program Files\\NUV\\Sounds\\sndMsg.wav",
                   SND_ASYNC | SND_NODEFAULT}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PlaySoundTest, NullNameStopsPlaying) {
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
}

TEST_F(PlaySoundTest, PlaysThroughTheAudioDeviceWhenNotHeadless) {
    // SDL's dummy driver takes the sound like a real device would, without hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sound::UseAudioDevice();
    EXPECT_TRUE(
        PlaySoundW(u"\\Program Files\\NUV\\Sounds\\sndMsg.wav", nullptr, kMessageSoundFlags));
    EXPECT_TRUE(PlaySoundW(u"\\Program Files\\NUV\\Sounds\\sndMsg.wav", nullptr, SND_FILENAME));
    EXPECT_TRUE(platform::sound::PlayedFiles().empty());
    EXPECT_FALSE(
        PlaySoundW(u"\\Program Files\\NUV\\Sounds\\none.wav", nullptr, kMessageSoundFlags));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
