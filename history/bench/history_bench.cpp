// Appending and loading a long history, next to a plain read of the same file (the I/O
// floor for loading).
#include <benchmark/benchmark.h>

#include <vector>

#include "FileHandle.h"
#include "HistoryFile.h"
#include "HistoryPath.h"
#include "bench_device.h"

namespace {

constexpr int kRecords = 100000;
const HistoryContact kContact{CString(u"123456789"), CString(u"Benchmark contact")};

// One device root for the whole run, for the history of kRecords messages that the
// benchmarks below write and read.
using BenchDevice = HistoryBenchDevice;

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

const CString kText(u"A message of ordinary length, with a smiley :-) and a few more words.");

// Whether the history of kRecords messages is on the device, written by the append
// benchmark or, when that one is not run, by the first reader.
bool historyWritten = false;

bool WriteHistory() {
    Device();
    DeleteFileW(GetHistoryPath(kContact.key));
    for (int i = 0; i < kRecords; ++i) {
        if (AppendHistoryMessage(kContact, kReceivedMessageFlags, static_cast<DWORD>(i), kText) !=
            0) {
            return false;
        }
    }
    historyWritten = true;
    return true;
}

bool HistoryWritten() {
    return historyWritten || WriteHistory();
}

void BM_AppendHistoryMessage(benchmark::State& state) {
    for (auto _ : state) {
        if (!WriteHistory()) {
            state.SkipWithError("append failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AppendHistoryMessage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadHistory(benchmark::State& state) {
    if (!HistoryWritten()) {
        state.SkipWithError("append failed");
        return;
    }
    std::size_t fileSize = 0;
    for (auto _ : state) {
        std::vector<CTLVCol> records;
        if (LoadHistory(kContact, records) != 0 || records.size() != kRecords) {
            state.SkipWithError("the history did not load");
            return;
        }
        benchmark::DoNotOptimize(records.data());
    }
    FileHandle file = FileHandle::Open(GetHistoryPath(kContact.key), GENERIC_READ, OPEN_EXISTING);
    fileSize = file.Size().value_or(0);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_LoadHistory)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheHistoryFile(benchmark::State& state) {
    if (!HistoryWritten()) {
        state.SkipWithError("append failed");
        return;
    }
    std::size_t fileSize = 0;
    for (auto _ : state) {
        FileHandle file =
            FileHandle::Open(GetHistoryPath(kContact.key), GENERIC_READ, OPEN_EXISTING);
        const auto bytes = file.ReadAll();
        if (!bytes) {
            state.SkipWithError("the history file could not be read");
            return;
        }
        fileSize = bytes->size();
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}
BENCHMARK(BM_PlainReadOfTheHistoryFile)->Unit(benchmark::kMillisecond);

}  // namespace
