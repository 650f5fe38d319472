// How long the program binary takes from its start to its first idle screen, headless, next
// to a bare window on the same runtime (the floor: the runtime, the device root, the
// navigation bar). Each binary runs once first on its device root, so that what is measured
// is a start, not the installation from the device image. The script dumps the screen into a
// pipe at the first idle point: the moment the dump ends is the end of the measured time.
#include <benchmark/benchmark.h>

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

}  // namespace
