// How long the program binary takes from its start to its first idle screen, headless, next
// to a bare window on the same runtime (the floor: the runtime, the device root, the
// navigation bar). Each binary runs once first on its device root, so that what is measured
// is a start, not the installation from the device image. The script dumps the screen into a
// pipe at the first idle point: the moment the dump ends is the end of the measured time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "headless_run.h"

namespace {

using nuv::bench::RunHeadless;

void BM_StartUpToFirstScreen(benchmark::State& state) {
    const bool program = state.range(0) != 0;
    const char* binary = program ? NUV_BINARY : NUV_BARE_WINDOW_BINARY;
    nuv::bench::TemporaryFolder folder;
    if (RunHeadless(binary, folder.Path()).seconds < 0) {
        state.SkipWithError("the binary did not dump its screen");
        return;
    }
    double cpuSeconds = 0;
    for (auto _ : state) {
        const nuv::bench::HeadlessRun start = RunHeadless(binary, folder.Path());
        if (start.seconds < 0) {
            state.SkipWithError("the binary did not dump its screen");
            return;
        }
        state.SetIterationTime(start.seconds);
        cpuSeconds += start.cpuSeconds;
    }
    state.counters["process_cpu_ms"] = cpuSeconds * 1000 / static_cast<double>(state.iterations());
    state.SetLabel(program ? "the program, headless" : "a bare window, headless");
}
BENCHMARK(BM_StartUpToFirstScreen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both binaries started in turn, a bare window then the program, so that a change in the
// machine's other load falls on both alike; the medians of their process CPU and the
// program's as a multiple of the bare window's. The machine's speed drifts between runs by
// more than the difference measured: the medians of each pair's own ratios, of CPU and of
// elapsed time, follow that drift least.
void BM_StartUpNextToBareWindow(benchmark::State& state) {
    nuv::bench::TemporaryFolder bareFolder;
    nuv::bench::TemporaryFolder programFolder;
    if (RunHeadless(NUV_BARE_WINDOW_BINARY, bareFolder.Path()).seconds < 0 ||
        RunHeadless(NUV_BINARY, programFolder.Path()).seconds < 0) {
        state.SkipWithError("a binary did not dump its screen");
        return;
    }
    std::vector<double> bareCpu;
    std::vector<double> programCpu;
    std::vector<double> cpuRatios;
    std::vector<double> elapsedRatios;
    for (auto _ : state) {
        const nuv::bench::HeadlessRun bare = RunHeadless(NUV_BARE_WINDOW_BINARY, bareFolder.Path());
        const nuv::bench::HeadlessRun program = RunHeadless(NUV_BINARY, programFolder.Path());
        if (bare.seconds < 0 || program.seconds < 0) {
            state.SkipWithError("a binary did not dump its screen");
            return;
        }
        state.SetIterationTime(program.seconds);
        bareCpu.push_back(bare.cpuSeconds);
        programCpu.push_back(program.cpuSeconds);
        cpuRatios.push_back(bare.cpuSeconds > 0 ? program.cpuSeconds / bare.cpuSeconds : 0);
        elapsedRatios.push_back(bare.seconds > 0 ? program.seconds / bare.seconds : 0);
    }
    const double bareMedian = Median(bareCpu);
    const double programMedian = Median(programCpu);
    state.counters["bare_cpu_ms"] = bareMedian * 1000;
    state.counters["program_cpu_ms"] = programMedian * 1000;
    state.counters["program_per_bare"] = bareMedian > 0 ? programMedian / bareMedian : 0;
    state.counters["cpu_pair_ratio"] = Median(cpuRatios);
    state.counters["elapsed_pair_ratio"] = Median(elapsedRatios);
    state.SetLabel("the program's start, each next to a bare window's, headless");
}
BENCHMARK(BM_StartUpNextToBareWindow)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
