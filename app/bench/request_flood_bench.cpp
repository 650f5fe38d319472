// A flood of requests for authorisation (bots asking every few seconds, or a hostile
// server) through the whole program: the requests applied and the screen composed, then
// the list of them opened from the protocol's menu as the user does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "running_program.h"

namespace {

// Used both as the number of requests sent and as the count the list's title must show, for
// example "Requests (1000)".
constexpr int kRequests = 1000;
constexpr char16_t kText[] = u"Buy watches";

// Widens each ASCII digit of std::to_string to a char16_t, one by one. This is correct only
// because the digits and the minus sign are all ASCII.
std::u16string Digits(int number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// Gives each request its own number: 0 gives "7000000" and 999 gives "7000999", so all of them
// have seven digits.
std::u16string UinOf(int number) {
    return Digits(7000000 + number);
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_RequestFlood(benchmark::State& state) {
    double applyMs = 0;
    double listMs = 0;
    for (auto _ : state) {
        // The program is new in each iteration, so the list holds only this iteration's requests
        // and its title can show exactly kRequests.
        nuv::bench::RunningProgram program;
        program.LogIn();
        protocol::SimulatedNetwork& network = program.Network();
        auto& driver = program.Program().Driver();
        // Starts after the login, so the apply time covers sending the requests, handling them and
        // composing the screen.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRequests; ++i) {
            network.AskUser(UinOf(i), kText);
        }
        program.AwaitNetwork();
        applyMs += MillisecondsSince(start);
        // The first request's text on the main screen means a window opened over the work.
        if (driver.HasText(UinOf(0) + u": " + kText)) {
            state.SkipWithError("a request opened a window by itself");
            return;
        }

        driver.Key("soft1");
        driver.Key("down");
        driver.Key("right");
        const auto item = driver.FindText(u"Requests...");
        if (!item) {
            state.SkipWithError("the menu does not offer the requests");
            return;
        }
        const auto open = std::chrono::steady_clock::now();
        // Taps the middle of the item's rectangle: left 10 and right 110 give x 60.
        driver.Tap((item->left + item->right) / 2, (item->top + item->bottom) / 2);
        driver.Idle();
        const bool shown = driver.HasText(u"Requests (" + Digits(kRequests) + u")") &&
                           driver.HasText(UinOf(0) + u": " + kText);
        listMs += MillisecondsSince(open);
        // Reported in seconds, over both spans.
        state.SetIterationTime(MillisecondsSince(start) / 1000);
        if (!shown) {
            state.SkipWithError("the list does not show the first request");
            return;
        }
        driver.Key("back");
    }
    // Averages over the iterations, three as registered.
    const double runs = static_cast<double>(state.iterations());
    state.counters["apply_ms"] = applyMs / runs;
    state.counters["open_list_ms"] = listMs / runs;
}
BENCHMARK(BM_RequestFlood)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
