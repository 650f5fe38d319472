// Conversations through the whole program with the conversation window open: one incoming
// message from the network's event to the painted list, and a long message made only of
// smiley codes, built and painted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "CREDAzezovev.h"
#include "ProcessObjects.h"
#include "ProgramResources.h"
#include "SettingsCatalogue.h"
#include "SimulatedNetwork.h"
#include "SmileySets.h"
#include "SmileyTable.h"
#include "WinMain.h"
#include "platform/testing/program_under_test.h"

namespace {

constexpr char16_t kSender[] = u"420117";  // Dana, a contact of the demo network
constexpr int kLongMessageLength = 4000;

// The program logged in, with Dana's conversation on screen.
class OpenConversation {
  public:
    OpenConversation() : program_(nuv::ProgramResources(), &WinMain) {
        program_.OnProgramThread([this] {
            // Animated smileys, the dearer set to build and draw.
            WriteSmileyMode(0);
            nuv::LoadSmileyTable();
            network_ =
                dynamic_cast<protocol::SimulatedNetwork*>(nuv::Objects().protocol.GetNetwork());
            nuv::Objects().protocol.Login();
        });
        Settle();
        network_->DeliverMessage(kSender, u"hello");
        Settle();
        // The unread button opens the conversation.
        program_.Driver().Tap(35, 38);
    }

    // Hands `text` to the network and returns once the window shows it.
    void Receive(const std::u16string& text) {
        network_->DeliverMessage(kSender, text);
        Settle();
    }

  private:
    void Settle() {
        network_->Settle();
        program_.Driver().Idle();
        program_.Driver().Screen();
    }

    platform::runtime::ProgramUnderTest program_;
    protocol::SimulatedNetwork* network_ = nullptr;
};

void Measure(benchmark::State& state, const std::u16string& text) {
    OpenConversation conversation;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        conversation.Receive(text);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_IncomingMessageToPaintedList(benchmark::State& state) {
    Measure(state, u"A message of ordinary length, with a smiley :-) and a few words.");
}
BENCHMARK(BM_IncomingMessageToPaintedList)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every code of the animated set in turn, up to 4,000 characters.
std::u16string SmileyCodes() {
    std::u16string text;
    for (std::size_t row = 0; text.size() < kLongMessageLength; ++row) {
        text += nuv::kSmileySetRows[row % nuv::kSmileySetRows.size()].code;
    }
    text.resize(kLongMessageLength);
    return text;
}

void BM_LongSmileyMessageBuiltAndPainted(benchmark::State& state) {
    Measure(state, SmileyCodes());
}
BENCHMARK(BM_LongSmileyMessageBuiltAndPainted)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
