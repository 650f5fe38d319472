// Received messages through the whole program (network thread, event handler, contact list,
// toolbar, sound, history file), next to the floor of the history file's own write pattern:
// open, read the header, append the record, rewrite the header, close, in plain POSIX calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "CBuffer.h"
#include "HistoryFormat.h"
#include "running_program.h"

namespace {

constexpr int kMessages = 10000;

// CPU time of the whole process (every thread), for a machine whose other load stretches
// the wall-clock time of a run that hands work between threads.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Items per second of process CPU time, next to Google Benchmark's wall-clock rate.
void ReportCpuRate(benchmark::State& state, double cpuSeconds) {
    state.counters["items_per_cpu_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMessages / cpuSeconds);
}
constexpr char kSender[] = "420117";  // a grouped contact of the demo network
constexpr char16_t kText[] = u"A message of ordinary length, with a smiley :-) and a few words.";

void BM_MessagesThroughTheProgram(benchmark::State& state) {
    nuv::bench::RunningProgram program;
    program.LogIn();
    protocol::SimulatedNetwork& network = program.Network();
    const std::u16string sender(std::begin(kSender), std::end(kSender) - 1);
    std::uint32_t expected = program.HistoryRecords(kSender).value_or(0);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMessages; ++i) {
            network.DeliverMessage(sender, kText);
        }
        program.AwaitNetwork();
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        expected += kMessages;
    }
    if (program.HistoryRecords(kSender) != expected) {
        state.SkipWithError("the history does not hold every message");
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    ReportCpuRate(state, cpuSeconds);
}
BENCHMARK(BM_MessagesThroughTheProgram)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same file pattern with nothing in between: the header read in one call, the record
// written at its end, the fixed header part written back.
void BM_HistoryWritePatternFloor(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuv-floor-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(pattern) / "1_420117.hlg";
    HistoryHeader header;
    header.contactKey = CString(u"420117");
    header.displayName = CString(u"Dana (office)");
    const std::vector<BYTE> headerBytes = EncodeHistoryHeader(header);
    const BYTE flags[3] = {0, 0, 1};
    const std::vector<BYTE> record =
        EncodeHistoryRecord(BuildHistoryRecord(1, flags, 0, CString(kText)));
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        int fd = open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || write(fd, headerBytes.data(), headerBytes.size()) < 0) {
            state.SkipWithError("cannot create the file");
            return;
        }
        close(fd);
        for (int i = 0; i < kMessages; ++i) {
            fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
            std::array<BYTE, 128> bytes{};
            if (pread(fd, bytes.data(), bytes.size(), 0) <
                static_cast<ssize_t>(kHistoryFixedHeaderSize)) {
                state.SkipWithError("short header");
                return;
            }
            const DWORD total = CBuffer::Unpack32(&bytes[4]);
            CBuffer::Pack32(&bytes[4], total + static_cast<DWORD>(record.size()));
            CBuffer::Pack32(&bytes[34], CBuffer::Unpack32(&bytes[34]) + 1);
            CBuffer::Pack32(&bytes[38], CBuffer::Unpack32(&bytes[38]) + 1);
            const bool written = pwrite(fd, record.data(), record.size(),
                                        static_cast<off_t>(headerBytes.size() + total)) ==
                                     static_cast<ssize_t>(record.size()) &&
                                 pwrite(fd, bytes.data(), kHistoryFixedHeaderSize, 0) ==
                                     static_cast<ssize_t>(kHistoryFixedHeaderSize);
            close(fd);
            if (!written) {
                state.SkipWithError("write failed");
                return;
            }
        }
    }
    ReportCpuRate(state, ProcessCpuSeconds() - cpuStart);
    std::filesystem::remove_all(pattern);
    state.SetItemsProcessed(state.iterations() * kMessages);
}
BENCHMARK(BM_HistoryWritePatternFloor)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
