// Logging in with a large roster through the whole program, from the login command to the
// painted contact list: the network file read on the network's thread, the contact model,
// the contact list's rebuild, the presence events of the contacts online, the first paint.
// Contacts arrive in random order or already sorted by name.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "roster_file.h"
#include "running_program.h"

namespace {

void BM_LoginWithRoster(benchmark::State& state) {
    const int contacts = static_cast<int>(state.range(0));
    const bool sorted = state.range(1) != 0;
    // A device that ended offline once, so that the measured login is the first of a start.
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(contacts, sorted));
    {
        nuv::bench::RunningProgram first(image);
        first.AwaitNetwork();
        first.EndOffline();
        image.TakeSettingsOf(first.Program().DeviceRoot());
    }
    double seconds = 0;
    for (auto _ : state) {
        nuv::bench::RunningProgram program(image);
        program.AwaitNetwork();
        if (program.Program().Driver().HasText(u"Group 0")) {
            state.SkipWithError("the program connected by itself");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        program.LogIn();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        seconds += std::chrono::duration<double>(end - start).count();
        if (!program.Program().Driver().HasText(u"Group 0")) {
            state.SkipWithError("the contact list does not show the roster");
            return;
        }
    }
    state.SetLabel(sorted ? "sorted" : "random");
    state.counters["us_per_contact"] =
        seconds * 1e6 / (static_cast<double>(contacts) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoginWithRoster)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
