// Contact events through the whole program at a roster of 10,000 contacts: a contact's
// status changes on the network's thread and reaches the contact model, the event handler
// and the contact list on the program's; the list is composed once at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "roster_file.h"
#include "running_program.h"

namespace {

constexpr int kContacts = 10000;
constexpr int kEvents = 10000;

void BM_ContactEventsThroughTheProgram(benchmark::State& state) {
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, false));
    nuv::bench::RunningProgram program(image);
    program.AwaitNetwork();
    protocol::SimulatedNetwork& network = program.Network();
    const std::string digits = std::to_string(nuv::bench::kFirstRosterNumber + kContacts / 2 + 1);
    const std::u16string uin(digits.begin(), digits.end());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kEvents; ++i) {
            network.SetContactStatus(uin, i % 2 == 0 ? ContactStatus::Away : ContactStatus::Online);
        }
        program.AwaitNetwork();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kEvents);
    }
}
BENCHMARK(BM_ContactEventsThroughTheProgram)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
