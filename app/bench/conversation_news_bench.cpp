// What a conversation tells besides its messages, through the whole program: a contact's
// typing notice with 10,000 contacts in the list, from the network's event to the window's
// title; and a conversation of 30 own messages with their delivery marks and times, each
// mark changing and the list painted again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "CChatDlg.h"
#include "ProcessObjects.h"
#include "SettingsCatalogue.h"
#include "roster_file.h"
#include "running_program.h"

namespace {

using nuv::DeliveryState;

constexpr int kContacts = 10000;
constexpr int kNotices = 1000;
constexpr char16_t kTypist[] = u"105000";  // in the middle of the roster, online
constexpr char16_t kTypistName[] = u"Contact 005000";

void BM_TypingNoticeAmong10000Contacts(benchmark::State& state) {
    // The demo network connects by itself at the first start, with this roster.
    const nuv::bench::ImageWithNetworkFile image(nuv::bench::RosterFile(kContacts, false));
    nuv::bench::RunningProgram program(image);
    program.AwaitNetwork();
    protocol::SimulatedNetwork& network = program.Network();
    network.DeliverMessage(kTypist, u"hello");
    program.AwaitNetwork();
    // The unread button opens the conversation.
    program.Program().Driver().Tap(35, 38);
    if (!program.Program().Driver().HasText(std::u16string(kTypistName) + u" : ")) {
        state.SkipWithError("the conversation is not open");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kNotices; ++i) {
            network.SetContactTyping(
                kTypist, i % 2 == 0 ? protocol::TypingState::Typing : protocol::TypingState::None);
        }
        program.AwaitNetwork();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            kNotices);
    }
    network.SetContactTyping(kTypist, protocol::TypingState::Typing);
    program.AwaitNetwork();
    if (!program.Program().Driver().HasText(std::u16string(kTypistName) + u" is typing")) {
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
