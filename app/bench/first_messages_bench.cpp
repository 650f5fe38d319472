// Messages through the whole program from a roster of 1,000 contacts: one message from each
// contact, each the first of its history file, next to as many from one contact, whose file
// exists after the first. The difference is what a new history file costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "roster_file.h"
#include "running_program.h"

namespace {

constexpr int kContacts = 1000;
constexpr char16_t kText[] = u"A message of ordinary length, with a smiley :-) and a few words.";

std::u16string Uin(int number) {
    const std::string digits = std::to_string(nuv::bench::kFirstRosterNumber + number);
    return std::u16string(digits.begin(), digits.end());
}

void BM_MessagesFromManyOrOneContact(benchmark::State& state) {
    const bool fromEach = state.range(0) != 0;
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, false));
    for (auto _ : state) {
        nuv::bench::RunningProgram program(image);
        program.AwaitNetwork();
        protocol::SimulatedNetwork& network = program.Network();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kContacts; ++i) {
            network.DeliverMessage(Uin(fromEach ? i : 0), kText);
        }
        program.AwaitNetwork();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        const std::string last =
            std::to_string(nuv::bench::kFirstRosterNumber + (fromEach ? kContacts - 1 : 0));
        if (program.HistoryRecords(last) != (fromEach ? 1u : std::uint32_t{kContacts})) {
            state.SkipWithError("the history does not hold every message");
            return;
        }
    }
    state.SetLabel(fromEach ? "one from each contact" : "all from one contact");
    state.SetItemsProcessed(state.iterations() * kContacts);
}
BENCHMARK(BM_MessagesFromManyOrOneContact)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
