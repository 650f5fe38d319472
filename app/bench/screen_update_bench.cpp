// Screen updates of the main screen with a roster of contacts, each next to its floor in the
// same run, a plain copy of the screen's pixels: the main window invalidated and the screen
// composed (its children keep their pixels); the main window and every window in it painted
// again, frames too, and composed; and one contact's status changed through the program's
// event handler, as a contact event does, and the screen composed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "CCLGroup.h"
#include "CCLItem.h"
#include "CPEH.h"
#include "ProcessObjects.h"
#include "roster_file.h"
#include "running_program.h"
#include "win32/user.h"

namespace {

constexpr int kContacts = 200;
constexpr int kRounds = 2000;
constexpr char16_t kChangingName[] = u"Contact 000000";  // online, at the top of its group

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `step` kRounds times on the program's thread and reports the processor time of one:
// on a machine shared with other work the time that passed would tell of the others too.
template <typename Step>
void TimeOnProgramThread(benchmark::State& state, nuv::bench::RunningProgram& program, Step step) {
    for (auto _ : state) {
        double spent = 0;
        program.Program().OnProgramThread([&] {
            const double start = ThreadSeconds();
            for (int i = 0; i < kRounds; ++i) {
                step(i);
            }
            spent = ThreadSeconds() - start;
        });
        state.SetIterationTime(spent / kRounds);
    }
}

// Argument: 1 for the dense screen (480x640), 0 for the plain one (240x320).
void BM_MainScreenFullRepaintAndCompose(benchmark::State& state) {
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, true));
    nuv::bench::RunningProgram program(image, state.range(0) != 0);
    program.AwaitNetwork();
    auto& driver = program.Program().Driver();
    TimeOnProgramThread(state, program, [&driver](int) {
        InvalidateRect(GetParent(nuv::Objects().contactList.GetWindow()), nullptr, TRUE);
        driver.Screen();
    });
}
BENCHMARK(BM_MainScreenFullRepaintAndCompose)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Argument as above.
void BM_MainScreenEveryWindowRepaintedAndComposed(benchmark::State& state) {
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, true));
    nuv::bench::RunningProgram program(image, state.range(0) != 0);
    program.AwaitNetwork();
    auto& driver = program.Program().Driver();
    TimeOnProgramThread(state, program, [&driver](int) {
        RedrawWindow(GetParent(nuv::Objects().contactList.GetWindow()), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        driver.Screen();
    });
}
BENCHMARK(BM_MainScreenEveryWindowRepaintedAndComposed)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

CCLItem* FindContactNamed(const char16_t* name) {
    for (CCLGroup* group : nuv::Objects().protocol.GetContactList().Groups()) {
        for (CCLItem* contact : group->Items()) {
            if (contact->GetDisplayName() == name) {
                return contact;
            }
        }
    }
    return nullptr;
}

void BM_MainScreenOneRowChanged(benchmark::State& state) {
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, true));
    nuv::bench::RunningProgram program(image, state.range(0) != 0);
    program.AwaitNetwork();
    auto& driver = program.Program().Driver();
    if (!driver.HasText(kChangingName)) {
        state.SkipWithError("the changing contact is not on the screen");
        return;
    }
    CCLItem* contact = nullptr;
    program.Program().OnProgramThread([&contact] { contact = FindContactNamed(kChangingName); });
    if (!contact) {
        state.SkipWithError("the changing contact is not in the list");
        return;
    }
    TimeOnProgramThread(state, program, [&driver, contact](int i) {
        contact->SetStatus(i % 2 == 0 ? ContactStatus::Away : ContactStatus::Online);
        nuv::EventHandler().OnContactUpdate(contact);
        driver.Screen();
    });
}
BENCHMARK(BM_MainScreenOneRowChanged)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The floor: the screen's pixels copied once, at the device's two screen sizes.
void BM_ScreenPixelsMemcpy(benchmark::State& state) {
    const auto pixels = static_cast<std::size_t>(state.range(0)) * state.range(1);
    std::vector<std::uint32_t> from(pixels, 0x00FFFFFFu);
    std::vector<std::uint32_t> to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenPixelsMemcpy)->Args({240, 320})->Args({480, 640});

}  // namespace
