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
    const std::string file = nuv::bench::RosterFile(contacts, sorted);
    for (auto _ : state) {
        nuv::bench::RunningProgram program;
        program.WriteNetworkFile(file);
        const auto start = std::chrono::steady_clock::now();
        program.LogIn();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!program.Program().Driver().HasText(u"Group 0")) {
            state.SkipWithError("the contact list does not show the roster");
            return;
        }
    }
    state.SetLabel(sorted ? "sorted" : "random");
}
BENCHMARK(BM_LoginWithRoster)
    ->ArgsProduct({{10000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
