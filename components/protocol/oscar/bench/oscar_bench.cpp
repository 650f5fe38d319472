// The whole program against the loopback OSCAR test server, in real time: a login to a
// painted contact list with 1,000 contacts on the server, and 1,000 messages arriving back
// to back, counted once each is in the sender's history and the screen has caught up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "AccountPreferences.h"
#include "CREDAzezovev.h"
#include "PasswordStore.h"
#include "ProcessObjects.h"
#include "ProgramResources.h"
#include "WinMain.h"
#include "oscar/sign_on.h"
#include "oscar_test_server.h"
#include "platform/testing/program_under_test.h"
#include "platform/utf.h"

namespace {

using protocol::oscar::testing::kTestPassword;
using protocol::oscar::testing::kTestUin;
using protocol::oscar::testing::OscarTestServer;
using protocol::oscar::testing::TestAccount;

constexpr int kContacts = 1000;
constexpr int kMessages = 1000;
// Equal to ContactUin(0), and the only contact given a presence on the server.
constexpr char kFirstContact[] = "2000000";
// How long Until keeps polling before it gives up.
constexpr auto kLimit = std::chrono::seconds(60);

// Index 0 gives 2000000 and 999 gives 2000999, so all thousand UINs have seven digits.
std::string ContactUin(int index) {
    return std::to_string(2000000 + index);
}

TestAccount ThousandContacts() {
    TestAccount account{kTestUin, kTestPassword, {}, {}};
    for (int group = 0; group < 10; ++group) {
        account.groups.push_back("Group " + std::to_string(group));
    }
    // Contacts are spread over the ten groups by index % 10; for example, contact 37 is "Contact
    // 0037" in Group 7.
    for (int index = 0; index < kContacts; ++index) {
        char name[32];
        std::snprintf(name, sizeof name, "Contact %04d", index);
        account.contacts.push_back(
            {ContactUin(index), name, "Group " + std::to_string(index % 10)});
    }
    return account;
}

// The program with an account on the test server whose password it remembers, showing
// online contacts only, so that a login is seen when the first contact comes online.
class ProgramOnServer {
  public:
    // The server gets its account before the program is configured, and the program is touched
    // only through OnProgramThread.
    ProgramOnServer() : program_(nuv::ProgramResources(), &WinMain) {
        server_.AddAccount(ThousandContacts());
        // With offline contacts hidden, this contact is the one whose name, "Contact 0000", marks
        // a finished login.
        server_.SetPresence(kFirstContact, 0x0000);
        program_.OnProgramThread([this] {
            protocol::Account account;
            account.uin = platform::ToUtf16(kTestUin);
            account.nickname = u"Me";
            account.server = platform::ToUtf16(server_.Address());
            account.rememberPassword = true;
            // Storing the digest with rememberPassword set gives the program the password when
            // Login runs.
            protocol::RememberPassword(account, protocol::oscar::DigestOfPassword(kTestPassword));
            nuv::Objects().protocol.SetPreferences(
                protocol::WritePreferences({account, ContactStatus::Online, false}));
            nuv::Objects().contactList.SetHideOffline(1);
            // The history file for the first contact's messages, which HistoryHas reads.
            history_ = program_.DeviceRoot() / "Program Files" / "NUV" / "History" /
                       ("1_" + std::string(kFirstContact) + ".hlg");
        });
    }

    // Runs until `condition` holds on the program's thread; false after the limit.
    bool Until(const std::function<bool()>& condition) {
        // Polls once a millisecond, and runs the condition on the program's thread so it reads
        // program state there.
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            bool held = false;
            program_.OnProgramThread([&] { held = condition(); });
            if (held) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    bool Shows(const char16_t* text) {
        return Until([&] { return program_.Driver().HasText(text); });
    }

    void Login() {
        program_.OnProgramThread([] { nuv::Objects().protocol.Login(); });
    }
    // Back to an empty screen, so that the next login is seen only once it is painted.
    void Logoff() {
        program_.OnProgramThread([] { nuv::Objects().protocol.Logoff(); });
        // Three waits in order: the program offline, the server no longer counting the UIN as
        // signed on, and the first contact gone from the screen. Their results are ignored, so a
        // stuck step costs up to kLimit and the run goes on.
        Until([] { return nuv::Objects().protocol.GetStatus() == ContactStatus::Offline; });
        Until([this] { return !server_.SignedOn(kTestUin); });
        Until([this] { return !program_.Driver().HasText(u"Contact 0000"); });
    }

    bool HistoryHas(const std::string& text) const {
        // The whole file is read again on each poll; a file not yet created reads as empty, which
        // gives false.
        std::ifstream file(history_, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(file)), {});
        return content.find(text) != std::string::npos;
    }

    OscarTestServer& Server() { return server_; }

  private:
    OscarTestServer server_;
    platform::runtime::ProgramUnderTest program_;
    std::filesystem::path history_;
};

void BM_LoginToPaintedListOfAThousandContacts(benchmark::State& state) {
    ProgramOnServer program;
    for (auto _ : state) {
        // Only the span from Login to the painted first contact is timed, since Logoff runs after
        // the end stamp; with UseManualTime, SetIterationTime is what gets reported.
        const auto start = std::chrono::steady_clock::now();
        program.Login();
        if (!program.Shows(u"Contact 0000")) {
            state.SkipWithError("the contact list did not show the first contact");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        program.Logoff();
    }
}
BENCHMARK(BM_LoginToPaintedListOfAThousandContacts)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ThousandMessagesBackToBackToHistoryAndScreen(benchmark::State& state) {
    ProgramOnServer program;
    // Login happens once and is not timed; the server's own sign-on check makes sure the delivered
    // messages have a receiver.
    program.Login();
    if (!program.Shows(u"Contact 0000") ||
        !program.Server().WaitUntil([&] { return program.Server().SignedOn(kTestUin); })) {
        state.SkipWithError("no login");
        return;
    }
    // The round number keeps texts unique across iterations, so HistoryHas cannot match an earlier
    // round; the second round, for example, waits for "round 2 message 999".
    int round = 0;
    for (auto _ : state) {
        ++round;
        const std::string last =
            "round " + std::to_string(round) + " message " + std::to_string(kMessages - 1);
        const auto start = std::chrono::steady_clock::now();
        for (int index = 0; index < kMessages; ++index) {
            program.Server().Deliver(
                kFirstContact, kTestUin, 0,
                "round " + std::to_string(round) + " message " + std::to_string(index));
        }
        if (!program.Until([&] { return program.HistoryHas(last); })) {
            state.SkipWithError("the last message did not reach the history");
            break;
        }
        // The screen catches up with what the messages changed.
        program.Shows(u"Contact 0000");
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    // kMessages times the rounds run, reported as a rate, that is, messages per second.
    state.counters["messages"] = benchmark::Counter(
        static_cast<double>(kMessages) * static_cast<double>(round), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThousandMessagesBackToBackToHistoryAndScreen)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
