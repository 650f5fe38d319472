// The program's memory after many received messages: a conversation keeps 30 of them, so
// what a long run (or a hostile server pushing messages) leaves behind must not grow with
// their number. Reports the resident size after 300,000 messages and an idle pause, and
// its growth over the size after the first 10,000.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "running_program.h"

namespace {

constexpr int kBatch = 10000;
constexpr int kMessages = 300000;
constexpr char16_t kSender[] = u"420117";  // a grouped contact of the demo network
constexpr char16_t kText[] = u"A message of ordinary length, with a smiley :-) and a few words.";

// The process's resident set in megabytes, as the kernel counts it.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

void BM_MemoryAfterReceivedMessages(benchmark::State& state) {
    for (auto _ : state) {
        nuv::bench::RunningProgram program;
        program.LogIn();
        protocol::SimulatedNetwork& network = program.Network();
        double afterFirstBatch = 0;
        for (int sent = 0; sent < kMessages; sent += kBatch) {
            for (int i = 0; i < kBatch; ++i) {
                network.DeliverMessage(kSender, kText);
            }
            program.AwaitNetwork();
            if (sent == 0) {
                afterFirstBatch = ResidentMegabytes();
            }
        }
        program.AwaitNetwork();
        const double after = ResidentMegabytes();
        state.counters["rss_mb_after"] = after;
        state.counters["rss_mb_growth"] = after - afterFirstBatch;
    }
}
BENCHMARK(BM_MemoryAfterReceivedMessages)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
