// The program's peak resident size, as the kernel counts it for the process, headless: idle
// with a roster of 1,000 or 10,000 contacts, and after 10,000 messages spread over 1,000
// contacts (each contact's messages open a conversation, which keeps the last 30), next to a
// bare window on the same runtime (the floor).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "headless_run.h"
#include "roster_file.h"

namespace {

constexpr int kMessages = 10000;
constexpr char kText[] = "A message of ordinary length, with a smiley :-) and a few words.";

// Waits for the roster, then delivers `messages` messages, one contact after the other.
std::string MessagesScript(int contacts, int messages) {
    std::string script = "wait-text Group 0 60\n";
    for (int i = 0; i < messages; ++i) {
        script += "net message " + std::to_string(nuv::bench::kFirstRosterNumber + i % contacts) +
                  " " + kText + "\n";
    }
    return script;
}

void BM_PeakMemory(benchmark::State& state) {
    const int contacts = static_cast<int>(state.range(0));
    const int messages = static_cast<int>(state.range(1));
    const char* binary = contacts > 0 ? NUV_BINARY : NUV_BARE_WINDOW_BINARY;
    nuv::bench::TemporaryFolder folder;
    // The first run installs the device root; the roster is the demo network's from then on.
    if (nuv::bench::RunHeadless(binary, folder.Path()).seconds < 0) {
        state.SkipWithError("the binary did not dump its screen");
        return;
    }
    const std::string script = contacts > 0 ? MessagesScript(contacts, messages) : "";
    if (contacts > 0) {
        std::ofstream(folder.Path() / "device" / "Program Files" / "NUV" / "simulated_network.txt",
                      std::ios::binary)
            << nuv::bench::RosterFile(contacts, false);
    }
    double peak = 0;
    for (auto _ : state) {
        const nuv::bench::HeadlessRun run = nuv::bench::RunHeadless(binary, folder.Path(), script);
        if (run.seconds < 0) {
            state.SkipWithError("the run did not reach its dump");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak += run.peakMegabytes;
    }
    state.counters["peak_mb"] = peak / static_cast<double>(state.iterations());
    state.SetLabel(contacts == 0 ? "a bare window"
                                 : std::to_string(contacts) + " contacts, " +
                                       std::to_string(messages) + " messages");
}
BENCHMARK(BM_PeakMemory)
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({1000, kMessages})
    ->Args({10000, 0})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
