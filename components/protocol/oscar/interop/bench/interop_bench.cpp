// NUV against the independent server, in real time: a login to a painted list of 1,000
// stored contacts, and the bytes the program writes while it sits signed on and idle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "nuv_program.h"
#include "peer_server.h"
#include "script_lines.h"
#include "socket_traffic.h"
#include "toc_session.h"

namespace {

namespace fs = std::filesystem;
using namespace protocol::oscar::interop;

constexpr int kContacts = 1000;
constexpr int kGroups = 10;
constexpr auto kLimit = std::chrono::seconds(120);
// The server allows a burst of 10 logins from one address; each run has a fresh server.
constexpr int kLoginsPerRun = 5;

std::string ContactName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "Contact %04d", index);
    return name;
}

// 1,000 contacts in 10 groups of the first account's stored list, nicknamed in order.
void StoreThousandContacts(const PeerServer& server) {
    TocSession editor(server.TocPort(), kFirstAccount.uin, kFirstAccount.password);
    for (int group = 0; group < kGroups; ++group) {
        std::vector<NamedContact> contacts;
        for (int index = group; index < kContacts; index += kGroups) {
            contacts.push_back({std::to_string(2000000 + index), ContactName(index)});
        }
        editor.AddContacts("Group " + std::to_string(group), contacts);
    }
}

double SecondsBetween(const fs::path& earlier, const fs::path& later) {
    return std::chrono::duration<double>(fs::last_write_time(later) - fs::last_write_time(earlier))
        .count();
}

// From the password given at the prompt to the list painted with its first contact: the
// time between the two dumps the script writes.
void BM_LoginToAPaintedThousandContactList(benchmark::State& state) {
    if (!PeerServer::Available()) {
        state.SkipWithError("the independent OSCAR server is not there");
        return;
    }
    PeerServer server;
    StoreThousandContacts(server);
    for (auto _ : state) {
        NuvProgram program("bench", kFirstAccount, server.Address());
        program.Start(AskToConnect() + program.DumpLine("asked") +
                      AnswerPasswordPrompt(kFirstAccount) + "wait-text " + ContactName(0) +
                      " 60\n" + program.DumpLine("painted"));
        if (program.Finish(kLimit) != 0) {
            state.SkipWithError(("the login failed: " + program.Output()).c_str());
            return;
        }
        state.SetIterationTime(
            SecondsBetween(program.DumpFile("asked"), program.DumpFile("painted")));
    }
}
BENCHMARK(BM_LoginToAPaintedThousandContactList)
    ->UseManualTime()
    ->Iterations(kLoginsPerRun)
    ->Unit(benchmark::kMillisecond);

// Bytes the program sends on its connection while signed on and idle for the argument's
// seconds, as the system counts them for the connection (payload acknowledged by the
// server, without TCP/IP headers), reported per hour. The program is the only client on
// the server's OSCAR port.
void BM_BytesSentPerIdleHour(benchmark::State& state) {
    if (!PeerServer::Available()) {
        state.SkipWithError("the independent OSCAR server is not there");
        return;
    }
    const auto idle = std::chrono::seconds(state.range(0));
    PeerServer server;
    for (auto _ : state) {
        NuvProgram program("idle", kFirstAccount, server.Address());
        program.Start(Connect(kFirstAccount) + "wait 1000\n" + program.DumpLine("online") +
                      "wait " + std::to_string((state.range(0) + 30) * 1000) + "\n");
        if (!program.WaitForDump("online", kLimit)) {
            state.SkipWithError(("the login failed: " + program.Output()).c_str());
            return;
        }
        const auto before = BytesSentToLoopbackPort(server.Port());
        std::this_thread::sleep_for(idle);
        const auto after = BytesSentToLoopbackPort(server.Port());
        program.Stop();
        if (!before || !after) {
            state.SkipWithError("the system does not count the connection's bytes");
            return;
        }
        state.SetIterationTime(static_cast<double>(idle.count()));
        state.counters["bytes_per_hour"] =
            static_cast<double>(*after - *before) * 3600.0 / static_cast<double>(idle.count());
    }
}
BENCHMARK(BM_BytesSentPerIdleHour)
    ->Arg(125)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
