// What a hostile smiley costs: 999 frames of 64 x 64 (as many as the decoder's limits let
// through), cut short before the trailer, so that every frame is decoded before the
// picture fails. The first load of such a file decodes it; once the failure is remembered,
// a later occurrence of the smiley costs a look at the file's attributes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CGIFImage.h"
#include "GifBuilder.h"
#include "platform/device_paths.h"

namespace {

constexpr char16_t kPath[] = u"\\hostile.gif";

std::vector<std::uint8_t> HostileGif() {
    std::vector<std::uint8_t> bytes = BuildGif(
        {64, 64, {0xFF0000, 0x00FF00}, std::vector<GifFrameSpec>(999, SolidFrame(64, 64, 1))});
    bytes.pop_back();  // the trailer
    return bytes;
}

class HostileFile {
  public:
    HostileFile()
        : root_(std::filesystem::temp_directory_path() /
                ("nuv-hostile-gif-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_);
        platform::device::SetRoot(root_);
    }
    ~HostileFile() { std::filesystem::remove_all(root_); }

    // Writes the file anew; `aged` dates it an hour back, as a smiley installed long ago.
    void Write(const std::vector<std::uint8_t>& bytes, bool aged) const {
        const std::filesystem::path host = root_ / "hostile.gif";
        std::ofstream(host, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (aged) {
            std::filesystem::last_write_time(
                host, std::filesystem::last_write_time(host) - std::chrono::hours(1));
        }
    }

  private:
    std::filesystem::path root_;
};

// A file not seen before: every frame is decoded until the picture fails.
void BM_HostileGifFirstLoad(benchmark::State& state) {
    const HostileFile file;
    std::vector<std::uint8_t> bytes = HostileGif();
    for (auto _ : state) {
        state.PauseTiming();
        ++bytes[13];  // another first colour: no earlier decode is shared
        file.Write(bytes, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(CGIFImage().Load(kPath));
    }
}
BENCHMARK(BM_HostileGifFirstLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same file at a later occurrence of its smiley.
void BM_HostileGifLoadAgain(benchmark::State& state) {
    const HostileFile file;
    file.Write(HostileGif(), true);
    CGIFImage().Load(kPath);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CGIFImage().Load(kPath));
    }
}
BENCHMARK(BM_HostileGifLoadAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
