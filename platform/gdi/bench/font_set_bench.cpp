// Adding the program's own font, a copy of a device font, as every start does: the first
// start compares the two files byte for byte; later ones take the finding it left on the
// copy. A copy touched before each add is compared every time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "gdi/font_set.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDeviceFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BM_AddCopyOfDeviceFont(benchmark::State& state) {
    const bool rememberedFromEarlierStart = state.range(0) != 0;
    const fs::path folder =
        fs::temp_directory_path() / ("nuv-font-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / "DIVira.ttf";
    std::error_code error;
    fs::copy_file(kDeviceFont, copy, fs::copy_options::overwrite_existing, error);
    platform::gdi::FontSet& fonts = platform::gdi::FontSet::Get();
    if (error || fonts.AddFile(copy) != 1 || !fonts.RemoveFile(copy)) {
        state.SkipWithError("the copy of the device font was not added");
        return;
    }
    auto written = fs::last_write_time(copy);
    for (auto _ : state) {
        if (!rememberedFromEarlierStart) {
            state.PauseTiming();
            written += std::chrono::seconds(1);
            fs::last_write_time(copy, written);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(fonts.AddFile(copy));
        state.PauseTiming();
        fonts.RemoveFile(copy);
        state.ResumeTiming();
    }
    state.SetLabel(rememberedFromEarlierStart ? "taken from the copy's memo" : "compared");
    fs::remove_all(folder, error);
}
BENCHMARK(BM_AddCopyOfDeviceFont)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
