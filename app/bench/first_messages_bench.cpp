// Messages through the whole program from a roster of 1,000 contacts: one message from each
// contact, each the first of its history file, next to as many from one contact, whose file
// exists after the first. The difference is what a new history file costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "roster_file.h"
#include "running_program.h"

namespace {

using nuv::bench::kFirstRosterNumber;
constexpr int kContacts = 1000;
constexpr char16_t kText[] = u"A message of ordinary length, with a smiley :-) and a few words.";

std::u16string Uin(int number) {
    const std::string digits = std::to_string(kFirstRosterNumber + number);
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
            std::to_string(kFirstRosterNumber + (fromEach ? kContacts - 1 : 0));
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

// The floor of the difference: the host's own cost of 1,000 new files in one folder, made as
// the program makes a new history file safely (a temporary file written, flushed to the disk
// and renamed into place), next to opening one file as often and writing its header. The
// third case makes each new file in place and flushes nothing: what creating the files alone
// costs the host, however a program writes them.
enum class NewFiles { None, FlushedAndRenamed, InPlace };

void BM_NewFilesOrOneFileFloor(benchmark::State& state) {
    const auto how = static_cast<NewFiles>(state.range(0));
    const bool newFiles = how != NewFiles::None;
    const bool safely = how == NewFiles::FlushedAndRenamed;
    const std::string header(44, 'h');
    for (auto _ : state) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nuv-new-files-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kContacts; ++i) {
            const std::string file =
                pattern + "/1_" + std::to_string(kFirstRosterNumber + (newFiles ? i : 0)) + ".hlg";
            const std::string written = safely ? file + ".tmp" : file;
            const int fd = open(written.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const bool done = fd >= 0 && pwrite(fd, header.data(), header.size(), 0) >= 0 &&
                              (!safely || fsync(fd) == 0);
            if (fd >= 0) {
                close(fd);
            }
            if (!done || (safely && rename(written.c_str(), file.c_str()) != 0)) {
                state.SkipWithError("cannot write the file");
                return;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        std::filesystem::remove_all(pattern);
    }
    state.SetLabel(!newFiles ? "one file"
                   : safely  ? "a new file each time"
                             : "a new file each time, made in place and not flushed");
}
BENCHMARK(BM_NewFilesOrOneFileFloor)
    ->Arg(static_cast<int>(NewFiles::None))
    ->Arg(static_cast<int>(NewFiles::FlushedAndRenamed))
    ->Arg(static_cast<int>(NewFiles::InPlace))
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
