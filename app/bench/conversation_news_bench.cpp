// What a conversation tells besides its messages, through the whole program: a contact's
// typing notice with 10,000 contacts in the list, from the network's event to the window's
// title; and a conversation of 30 own messages with their delivery marks and times, each
// mark changing and the list painted again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "CChatDlg.h"
#include "ProcessObjects.h"
#include "SettingsCatalogue.h"
#include "running_program.h"

namespace {

using nuv::DeliveryState;

constexpr int kContacts = 10000;
constexpr int kNotices = 1000;
constexpr char16_t kTypist[] = u"105000";  // in the middle of the roster, online

std::string NetworkFile() {
    std::string text = "group Friends\n";
    for (int number = 0; number < kContacts; ++number) {
        char line[64];
        std::snprintf(line, sizeof line, "contact %d %s Contact %05d\n", 100000 + number,
                      number % 10 == 0 ? "online" : "offline", number);
        text += line;
    }
    return text;
}

// The program logged in with `file`'s roster and `contact`'s conversation on screen.
class OpenConversation {
  public:
    OpenConversation(const std::string& file, const std::u16string& contact) {
        program_.WriteNetworkFile(file);
        program_.LogIn();
        program_.Network().DeliverMessage(contact, u"hello");
        program_.AwaitNetwork();
        // The unread button opens the conversation.
        program_.Program().Driver().Tap(35, 38);
    }
    nuv::bench::RunningProgram& Program() { return program_; }

  private:
    nuv::bench::RunningProgram program_;
};

void BM_TypingNoticeAmong10000Contacts(benchmark::State& state) {
    OpenConversation open(NetworkFile(), kTypist);
    protocol::SimulatedNetwork& network = open.Program().Network();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kNotices; ++i) {
            network.SetContactTyping(
                kTypist, i % 2 == 0 ? protocol::TypingState::Typing : protocol::TypingState::None);
        }
        open.Program().AwaitNetwork();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            kNotices);
    }
    network.SetContactTyping(kTypist, protocol::TypingState::Typing);
    open.Program().AwaitNetwork();
    if (!open.Program().Program().Driver().HasText(u"Contact 05000 is typing")) {
        state.SkipWithError("the title does not say who types");
    }
}
BENCHMARK(BM_TypingNoticeAmong10000Contacts)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

constexpr int kMessages = 30;

// Each iteration: every one of the 30 marks changes (sent, then waiting in the next round),
// each change drawn into its row and the list loaded again, then the screen painted.
void BM_ThirtyMarkedTimedMessagesRepainted(benchmark::State& state) {
    nuv::bench::RunningProgram program;
    program.Program().OnProgramThread([] {
        WriteShowDeliveryMarks(1);
        WriteShowMessageTimes(1);
    });
    program.LogIn();
    program.Network().DeliverMessage(u"420117", u"hello");
    program.AwaitNetwork();
    program.Program().Driver().Tap(35, 38);
    program.Network().HoldAcknowledgements();
    for (int i = 0; i < kMessages; ++i) {
        program.Program().Driver().Type(u"message number " + std::u16string(1, u'a' + i % 26));
        program.Program().Driver().Key("soft1");
    }
    program.AwaitNetwork();
    int round = 0;
    for (auto _ : state) {
        const DeliveryState mark = round++ % 2 == 0 ? DeliveryState::Sent : DeliveryState::Waiting;
        const auto start = std::chrono::steady_clock::now();
        program.Program().OnProgramThread([mark] {
            nuv::CChatDlg& chat = nuv::Objects().chat;
            const nuv::ConversationState* conversation = chat.FindState(chat.GetActiveContact());
            for (const nuv::ConversationMessage& message : conversation->GetMessages()) {
                chat.SetDeliveryState(message.id, mark);
            }
        });
        program.Program().Driver().Idle();
        program.Program().Driver().Screen();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (!program.Program().Driver().HasText(u"message number")) {
        state.SkipWithError("the conversation does not show the messages");
    }
}
BENCHMARK(BM_ThirtyMarkedTimedMessagesRepainted)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
