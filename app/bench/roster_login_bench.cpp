// Logging in with a large roster through the whole program, from the login command to the
// painted contact list: the network file read on the network's thread, the contact model,
// the contact list's rebuild, the presence events of the contacts online, the first paint.
// Contacts arrive in random order or already sorted by name.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "running_program.h"

namespace {

constexpr int kGroups = 8;
constexpr int kOnlineEvery = 10;  // one contact in ten is online at login

std::string NetworkFile(int contacts, bool sorted) {
    std::vector<std::vector<int>> groups(kGroups);
    for (int number = 0; number < contacts; ++number) {
        groups[static_cast<std::size_t>(number % kGroups)].push_back(number);
    }
    std::string text;
    std::mt19937 random(7);
    for (int group = 0; group < kGroups; ++group) {
        auto& members = groups[static_cast<std::size_t>(group)];
        if (!sorted) {
            std::shuffle(members.begin(), members.end(), random);
        }
        text += "group Group " + std::to_string(group) + "\n";
        for (int number : members) {
            char line[64];
            std::snprintf(line, sizeof line, "contact %d %s Contact %06d\n", 100000 + number,
                          number % kOnlineEvery == 0 ? "online" : "offline", number);
            text += line;
        }
    }
    return text;
}

void BM_LoginWithRoster(benchmark::State& state) {
    const int contacts = static_cast<int>(state.range(0));
    const bool sorted = state.range(1) != 0;
    const std::string file = NetworkFile(contacts, sorted);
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
