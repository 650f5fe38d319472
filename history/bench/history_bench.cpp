// Appending and loading a long history, next to a plain read of the same file (the I/O
// floor for loading).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FileHandle.h"
#include "HistoryFile.h"
#include "HistoryPath.h"
#include "platform/device_paths.h"

namespace {

constexpr int kRecords = 100000;
const HistoryContact kContact{CString(u"123456789"), CString(u"Benchmark contact")};

// One device root for the whole run, with a history of kRecords messages made by the
// append benchmark.
class BenchDevice {
  public:
    BenchDevice() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root_ = pattern;
        platform::device::SetRoot(root_);
        std::filesystem::create_directories(root_ / "Program Files" / "NUV" / "History");
    }
    ~BenchDevice() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

  private:
    std::filesystem::path root_;
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

const CString kText(u"A message of ordinary length, with a smiley :-) and a few more words.");

void BM_AppendHistoryMessage(benchmark::State& state) {
    Device();
    for (auto _ : state) {
        DeleteFileW(GetHistoryPath(kContact.key));
        for (int i = 0; i < kRecords; ++i) {
            if (AppendHistoryMessage(kContact, kReceivedMessageFlags, static_cast<DWORD>(i),
                                     kText) != 0) {
                state.SkipWithError("append failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AppendHistoryMessage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadHistory(benchmark::State& state) {
    Device();
    std::size_t fileSize = 0;
    for (auto _ : state) {
        std::vector<CTLVCol> records;
        if (LoadHistory(kContact, records) != 0 || records.size() != kRecords) {
            state.SkipWithError("run BM_AppendHistoryMessage first");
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
    Device();
    std::size_t fileSize = 0;
    for (auto _ : state) {
        FileHandle file =
            FileHandle::Open(GetHistoryPath(kContact.key), GENERIC_READ, OPEN_EXISTING);
        const auto bytes = file.ReadAll();
        if (!bytes) {
            state.SkipWithError("run BM_AppendHistoryMessage first");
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
