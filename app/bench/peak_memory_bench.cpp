// The program's peak resident size, as the kernel counts it for the process, headless: idle
// with a roster of 1,000 or 10,000 contacts, and after 10,000 messages spread over 1,000
// contacts (each contact's messages open a conversation, which keeps the last 30), next to a
// bare window on the same runtime (the floor). Then the history viewer open on a long
// history, next to the idle program signed on and the size of the history file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HistoryFile.h"
#include "HistoryFormat.h"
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

// Runs `binary` with `script` once per iteration and counts the median peak resident size as
// peak_mb; false (and the benchmark skipped) when a run did not reach its dump.
bool MeasurePeak(benchmark::State& state, const char* binary, const std::filesystem::path& folder,
                 const std::string& script) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const nuv::bench::HeadlessRun run = nuv::bench::RunHeadless(binary, folder, script);
        if (run.seconds < 0) {
            state.SkipWithError("the run did not reach its dump");
            return false;
        }
        state.SetIterationTime(run.seconds);
        peaks.push_back(run.peakMegabytes);
    }
    const auto middle = peaks.begin() + static_cast<std::ptrdiff_t>(peaks.size() / 2);
    std::nth_element(peaks.begin(), middle, peaks.end());
    state.counters["peak_mb"] = *middle;
    return true;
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
    if (!MeasurePeak(state, binary, folder.Path(), script)) {
        return;
    }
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

// The demo network's first contact, the first row under the first group.
constexpr char kHistoryFile[] = "1_281045.hlg";
constexpr char kOpenTheFirstContactsHistory[] = "key down\nkey soft2\nmenu History\n";
constexpr DWORD kFirstMessageTime = 1767258060;

// A history of `messages` messages of ordinary length, received and sent in turn; returns
// its size in bytes.
std::size_t WriteHistory(const std::filesystem::path& path, int messages) {
    HistoryHeader header;
    header.contactKey = CString(u"281045");
    header.displayName = CString(u"Anna Berg");
    CString text;
    text.ImportUTF8(kText, static_cast<int>(sizeof kText - 1));
    std::vector<BYTE> records;
    for (int i = 0; i < messages; ++i) {
        const BYTE* flags = i % 2 == 0 ? kReceivedMessageFlags : kSentMessageFlags;
        const CTLVCol record = BuildHistoryRecord(
            static_cast<DWORD>(i + 1), flags, kFirstMessageTime + static_cast<DWORD>(i) * 60, text);
        const std::vector<BYTE> bytes = EncodeHistoryRecord(record);
        records.insert(records.end(), bytes.begin(), bytes.end());
    }
    header.totalSize = static_cast<DWORD>(records.size());
    header.recordCount = static_cast<DWORD>(messages);
    header.newestId = header.recordCount;
    std::vector<BYTE> file = EncodeHistoryHeader(header);
    file.insert(file.end(), records.begin(), records.end());
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    return file.size();
}

// Signed on and idle (no history), or with the viewer open on a history of that many
// messages and left idle until every message's height is estimated.
void BM_PeakMemoryOfTheHistoryViewer(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    nuv::bench::TemporaryFolder folder;
    if (nuv::bench::RunHeadless(NUV_BINARY, folder.Path()).seconds < 0) {
        state.SkipWithError("the binary did not dump its screen");
        return;
    }
    std::string script = "net login\nwait 500\n";
    double fileMegabytes = 0;
    if (messages > 0) {
        const std::size_t bytes = WriteHistory(
            folder.Path() / "device" / "Program Files" / "NUV" / "History" / kHistoryFile,
            messages);
        fileMegabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
        script += kOpenTheFirstContactsHistory;
        script += "wait 1000\n";
    }
    if (!MeasurePeak(state, NUV_BINARY, folder.Path(), script)) {
        return;
    }
    state.counters["file_mb"] = fileMegabytes;
    state.SetLabel(messages == 0 ? "signed on, idle"
                                 : "viewer on " + std::to_string(messages) + " messages");
}
BENCHMARK(BM_PeakMemoryOfTheHistoryViewer)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
