#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "platform/device_paths.h"
#include "platform/utf.h"
#include "sound/audio_output.h"
#include "sound/sdl_lock.h"
#include "sound/sound_log.h"
#include "sound/tests/wav_fixture.h"
#include "sound/wav_sound.h"
#include "win32/sound.h"

namespace {

constexpr DWORD kMessageSoundFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

using platform::sound::testing::WriteWav;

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

// A program that plays a sound for every message for ever keeps only the newest records.
TEST_F(PlaySoundTest, HeadlessRecordKeepsTheNewestThousand) {
    const char16_t* chime = u"\\Program Files\\NUV\\Sounds\\sndMsg.wav";
    const char16_t* other = u"\\program files\\nuv\\sounds\\SNDMSG.WAV";
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    }
    ASSERT_TRUE(PlaySoundW(other, nullptr, kMessageSoundFlags));
    const std::vector<std::u16string> played = platform::sound::PlayedFiles();
    ASSERT_EQ(played.size(), 1000u);
    EXPECT_EQ(played.front(), chime);
    EXPECT_EQ(played.back(), other);
}

// Many different files over a long run: the record still holds the newest thousand, in
// order, and a reader who saw some of them is given only the later ones.
TEST_F(PlaySoundTest, HeadlessRecordOfManyDifferentFilesKeepsTheNewestInOrder) {
    const auto name = [](int i) { return u"\\Sounds\\" + platform::ToUtf16(std::to_string(i)); };
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(platform::sound::RecordIfHeadless(name(i)));
    }
    const std::vector<std::u16string> played = platform::sound::PlayedFiles();
    ASSERT_EQ(played.size(), 1000u);
    EXPECT_EQ(played.front(), name(2000));
    EXPECT_EQ(played.back(), name(2999));

    std::vector<std::u16string> later;
    EXPECT_EQ(platform::sound::VisitPlayedAfter(
                  2997, [&later](std::u16string_view file) { later.emplace_back(file); }),
              3000u);
    EXPECT_EQ(later, (std::vector<std::u16string>{name(2997), name(2998), name(2999)}));
    later.clear();
    platform::sound::VisitPlayedAfter(
        3000, [&later](std::u16string_view file) { later.emplace_back(file); });
    EXPECT_TRUE(later.empty());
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

// Sounds are kept decoded between plays, but a file that was changed, replaced or moved is
// read again.
TEST_F(PlaySoundTest, ChangedSoundFileIsReadAgain) {
    const char16_t* chime = u"\\Program Files\\NUV\\Sounds\\sndMsg.wav";
    const auto file = root_ / "Program Files/NUV/Sounds/sndMsg.wav";
    EXPECT_TRUE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    std::filesystem::remove(file);
    std::ofstream(file) << "no longer a sound";
    EXPECT_FALSE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    std::filesystem::remove(file);
    EXPECT_FALSE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    WriteWav(file);
    EXPECT_TRUE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
    // A folder on the way renamed by the host is found again (names match in any case).
    std::filesystem::rename(root_ / "Program Files/NUV/Sounds", root_ / "Program Files/NUV/SOUNDS");
    EXPECT_TRUE(PlaySoundW(chime, nullptr, kMessageSoundFlags));
}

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

// The device, and the thread SDL runs for it, do not stay on once nothing plays.
TEST_F(PlaySoundTest, AudioDeviceClosesAfterTheSoundHasPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::sound::UseAudioDevice();
    ASSERT_TRUE(
        PlaySoundW(u"\\Program Files\\NUV\\Sounds\\sndMsg.wav", nullptr, kMessageSoundFlags));
    EXPECT_TRUE(platform::sound::AudioDeviceOpen());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::sound::AudioDeviceOpen() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(platform::sound::AudioDeviceOpen());
    EXPECT_TRUE(PlaySoundW(u"\\Program Files\\NUV\\Sounds\\sndMsg.wav", nullptr, SND_FILENAME));
    unsetenv("SDL_AUDIODRIVER");
}

// A FIFO in place of the sound plays nothing, at once, instead of waiting for a writer. In a
// process of its own, which the alarm ends if the call waits after all.
TEST_F(PlaySoundTest, FifoInPlaceOfTheFilePlaysNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fifo = root_ / "Program Files/NUV/Sounds/fifo.wav";
    EXPECT_EXIT(
        {
            alarm(10);
            const bool made = mkfifo(fifo.c_str(), 0600) == 0;
            const bool played = PlaySoundW(u"\\Program Files\\NUV\\Sounds\\fifo.wav", nullptr,
                                           kMessageSoundFlags) != FALSE;
            std::_Exit(made && !played ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Loading a WAV reads SDL's hints, which opening a device changes: it waits for the lock
// that every other call into SDL holds.
TEST_F(PlaySoundTest, LoadingWaitsWhileAnotherThreadUsesSdl) {
    std::unique_lock held(platform::sound::SdlLock());
    auto loading = std::async(std::launch::async, [this] {
        return platform::sound::LoadWav(root_ / "Program Files/NUV/Sounds/sndMsg.wav").has_value();
    });
    EXPECT_EQ(loading.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    held.unlock();
    EXPECT_TRUE(loading.get());
}

}  // namespace
