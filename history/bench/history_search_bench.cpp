// Searching every history and exporting a long one, each next to its floor measured in the
// same run: reading the same files for the search; reading the history and writing the
// same bytes the same safe way for the export.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FileHandle.h"
#include "HistoryExport.h"
#include "HistoryExportFile.h"
#include "HistoryFolder.h"
#include "HistoryFormat.h"
#include "HistoryPath.h"
#include "HistorySearch.h"
#include "bench_device.h"

namespace {

constexpr int kHistories = 100;
constexpr int kMessagesEach = 10000;
constexpr int kExportMessages = 100000;
const CString kText(u"A message of ordinary length, with a smiley :-) and a few more words.");
// In one message of each history: the search finds 100 messages among a million.
const CString kNeedleText(u"Treffen wir uns am Dom? Grüße aus Köln");
const HistoryQuery kQuery{CString(u"grusse aus koln")};
const HistoryExportWords kWords{CString(u"History with Benchmark (1)"), CString(u"received"),
                                CString(u"sent")};

HistoryBenchDevice& Device() {
    static HistoryBenchDevice device;
    return device;
}

// Writes the history of `key` in one piece: `count` messages, received and sent in turn,
// the one at `needleAt` holding kNeedleText.
bool WriteHistory(const CString& key, int count, int needleAt) {
    HistoryHeader header;
    header.contactKey = key;
    header.displayName = CString(u"Contact ") + key;
    std::vector<BYTE> records;
    for (int i = 0; i < count; ++i) {
        const std::vector<BYTE> record = EncodeHistoryRecord(BuildHistoryRecord(
            static_cast<DWORD>(i + 1), i % 2 == 0 ? kReceivedMessageFlags : kSentMessageFlags,
            1700000000 + static_cast<DWORD>(i), i == needleAt ? kNeedleText : kText));
        records.insert(records.end(), record.begin(), record.end());
    }
    header.recordCount = static_cast<DWORD>(count);
    header.newestId = header.recordCount;
    header.totalSize = static_cast<DWORD>(records.size());
    const std::vector<BYTE> headerBytes = EncodeHistoryHeader(header);
    FileHandle file = FileHandle::Open(GetHistoryPath(key), GENERIC_WRITE, CREATE_ALWAYS);
    return file.WriteAll(headerBytes.data(), static_cast<DWORD>(headerBytes.size())) &&
           file.WriteAll(records.data(), static_cast<DWORD>(records.size()));
}

CString KeyOf(int index) {
    const std::string digits = std::to_string(100000 + index);
    return CString(std::u16string(digits.begin(), digits.end()));
}

// The hundred histories of the search, written once.
bool HistoriesWritten() {
    static const bool written = [] {
        Device();
        for (int i = 0; i < kHistories; ++i) {
            if (!WriteHistory(KeyOf(i), kMessagesEach, (i * 97) % kMessagesEach)) {
                return false;
            }
        }
        return true;
    }();
    return written;
}

void BM_SearchEveryHistory(benchmark::State& state) {
    if (!HistoriesWritten()) {
        state.SkipWithError("the histories could not be written");
        return;
    }
    for (auto _ : state) {
        HistorySearchResults results(500);
        for (const CString& path : ListHistoryFiles()) {
            HistoryBytes history;
            ReadHistoryBytesAt(path, history);
            results.Search(history, kQuery);
        }
        if (results.GetMatchCount() != kHistories) {
            state.SkipWithError("the search missed matches");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kHistories * kMessagesEach);
}
BENCHMARK(BM_SearchEveryHistory)->Unit(benchmark::kMillisecond);

// The floor: the same files read whole.
void BM_ReadEveryHistory(benchmark::State& state) {
    if (!HistoriesWritten()) {
        state.SkipWithError("the histories could not be written");
        return;
    }
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const CString& path : ListHistoryFiles()) {
            FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
            bytes += file.ReadAll().value_or(std::vector<BYTE>()).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kHistories * kMessagesEach);
}
BENCHMARK(BM_ReadEveryHistory)->Unit(benchmark::kMillisecond);

const CString kExportKey(u"900000");

bool ExportHistoryWritten() {
    static const bool written = (Device(), WriteHistory(kExportKey, kExportMessages, 0));
    return written;
}

// What Export does for one history: read it, write it as text and as HTML.
void BM_ExportHistory(benchmark::State& state) {
    if (!ExportHistoryWritten()) {
        state.SkipWithError("the history could not be written");
        return;
    }
    const CString path = GetHistoryPath(kExportKey);
    std::size_t written = 0;
    for (auto _ : state) {
        HistoryBytes history;
        ReadHistoryBytesAt(path, history);
        written = 0;
        for (const HistoryExportFormat format :
             {HistoryExportFormat::Text, HistoryExportFormat::Html}) {
            std::string bytes;
            ExportHistory(history, history.displayName, CString(u"Me"), kWords, format, bytes);
            if (!MakeExportFolder() || !WriteExportFile(ExportFileName(path, format), bytes)) {
                state.SkipWithError("the export could not be written");
                return;
            }
            written += bytes.size();
        }
    }
    state.counters["bytes_written"] = static_cast<double>(written);
    state.SetItemsProcessed(state.iterations() * kExportMessages);
}
BENCHMARK(BM_ExportHistory)->Unit(benchmark::kMillisecond);

// The floor: the history read, and the same bytes as the export's two files written the
// same safe way (a temporary file flushed to the disk, then renamed).
void BM_ReadAndWriteTheSameBytes(benchmark::State& state) {
    if (!ExportHistoryWritten()) {
        state.SkipWithError("the history could not be written");
        return;
    }
    const CString path = GetHistoryPath(kExportKey);
    std::vector<std::string> exports;
    {
        HistoryBytes history;
        ReadHistoryBytesAt(path, history);
        for (const HistoryExportFormat format :
             {HistoryExportFormat::Text, HistoryExportFormat::Html}) {
            ExportHistory(history, history.displayName, CString(u"Me"), kWords, format,
                          exports.emplace_back());
        }
    }
    for (auto _ : state) {
        FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
        benchmark::DoNotOptimize(file.ReadAll());
        for (std::size_t i = 0; i < exports.size(); ++i) {
            if (!MakeExportFolder() ||
                !WriteExportFile(CString(i == 0 ? u"floor.txt" : u"floor.html"), exports[i])) {
                state.SkipWithError("the files could not be written");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kExportMessages);
}
BENCHMARK(BM_ReadAndWriteTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
