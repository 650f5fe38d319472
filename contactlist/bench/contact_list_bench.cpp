// Costs of the contact list: attaching a roster (contacts arriving in random order, or
// already sorted, which turns every unbalanced tree into a chain), one contact event, and
// one paint of a full screen of rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "CCLItem.h"
#include "CContactListCtrl.h"
#include "ContactListModel.h"
#include "platform/surface.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

constexpr int kGroups = 8;

std::u16string Text(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// Contact names sort as they are numbered; `sorted` lists them in that order.
std::unique_ptr<protocol::ContactListModel> MakeRoster(int contacts, bool sorted) {
    std::vector<int> order(static_cast<std::size_t>(contacts));
    for (int index = 0; index < contacts; ++index) {
        order[static_cast<std::size_t>(index)] = index;
    }
    if (!sorted) {
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    }
    auto model = std::make_unique<protocol::ContactListModel>(nullptr);
    for (int group = 0; group < kGroups; ++group) {
        model->AddGroup(Text("Group " + std::to_string(group)));
    }
    for (int number : order) {
        char name[16];
        std::snprintf(name, sizeof name, "Contact %06d", number);
        model->AddContact({Text(std::to_string(100000 + number)), Text(name),
                           Text("Group " + std::to_string(number % kGroups)),
                           ContactStatus::Offline});
    }
    return model;
}

CREDAzezovev* FakeProtocol() {
    static char tag;
    return reinterpret_cast<CREDAzezovev*>(&tag);
}

void BM_AttachRoster(benchmark::State& state) {
    const auto model = MakeRoster(static_cast<int>(state.range(0)), state.range(1) != 0);
    nuv::CContactListCtrl control;
    for (auto _ : state) {
        control.AttachContactList(FakeProtocol(), &model->List());
    }
    state.SetLabel(state.range(1) != 0 ? "sorted" : "random");
}
BENCHMARK(BM_AttachRoster)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A contact of a roster of 10,000 goes online and offline again: two events.
void BM_ContactLoginLogoff(benchmark::State& state) {
    const auto model = MakeRoster(10000, state.range(0) != 0);
    nuv::CContactListCtrl control;
    control.AttachContactList(FakeProtocol(), &model->List());
    CCLItem* contact = model->Contacts()[5000];
    for (auto _ : state) {
        contact->SetStatus(ContactStatus::Online);
        control.ContactLogin(contact);
        contact->SetStatus(ContactStatus::Offline);
        control.ContactLogoff(contact);
    }
    state.SetLabel(state.range(0) != 0 ? "sorted" : "random");
}
BENCHMARK(BM_ContactLoginLogoff)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// One paint of a list window filling a screen of the given size; with range(2) set, every
// row image is made again first (as after a font change).
void BM_PaintFullList(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool cold = state.range(2) != 0;
    platform::gdi::Display() = {width, height, width > 240 ? 192 : 96};
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = u"Bench Main";
    RegisterClassW(&windowClass);
    HWND parent = CreateWindowExW(0, u"Bench Main", u"Main", WS_VISIBLE | WS_POPUP, 0, 0, width,
                                  height, nullptr, nullptr, nullptr, nullptr);
    const auto model = MakeRoster(1000, false);
    auto control = std::make_unique<nuv::CContactListCtrl>();
    control->SetFont({width > 240 ? -24 : -12, u"Tahoma"});
    control->Create(WS_VISIBLE, {0, 0, width, height}, parent);
    control->AttachContactList(FakeProtocol(), &model->List());
    UpdateWindow(control->GetWindow());
    for (auto _ : state) {
        if (cold) {
            control->SetFont(control->GetFont());
        }
        InvalidateRect(control->GetWindow(), nullptr, FALSE);
        UpdateWindow(control->GetWindow());
    }
    state.SetLabel(std::to_string(control->GetRowsLaidOut()) + " rows" +
                   (cold ? ", images made anew" : ", cached images"));
    control.reset();
    DestroyWindow(parent);
}
BENCHMARK(BM_PaintFullList)
    ->Args({240, 320, 0})
    ->Args({240, 320, 1})
    ->Args({480, 640, 0})
    ->Args({480, 640, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
