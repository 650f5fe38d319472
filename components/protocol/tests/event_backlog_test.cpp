// A server that sends faster than the program applies its news fills no memory: the
// network's thread waits while 1,000 events are pending, and every message still arrives,
// in order, once the program catches up.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/utf.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

constexpr int kMessages = 3000;
constexpr int kMostPending = 1000;

// Signs on at once and then sends messages from Anna as fast as its thread can.
class FloodingNetwork : public Network {
  public:
    ~FloodingNetwork() override {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    void SetEventSink(EventSink sink) override { sink_ = std::move(sink); }
    void Connect(const Account&, const PasswordDigest&, ContactStatus) override {
        thread_ = std::thread([this] {
            sink_(network_event::LoggedIn{{{}, {{u"281045", u"Anna", {}, ContactStatus::Online}}}});
            for (int i = 0; i < kMessages; ++i) {
                sink_(network_event::MessageReceived{u"281045",
                                                     u"m" + platform::ToUtf16(std::to_string(i))});
                handedOn.fetch_add(1);
            }
        });
    }
    void Disconnect() override {}
    void SetStatus(ContactStatus) override {}
    void SendTextMessage(MessageId, const std::u16string&, const std::u16string&) override {}

    std::atomic<int> handedOn{0};

  private:
    EventSink sink_;
    std::thread thread_;
};

TEST_F(ProtocolTest, AServerFasterThanTheProgramIsHeldBackAndLosesNothing) {
    auto network = std::make_unique<FloodingNetwork>();
    FloodingNetwork* flood = network.get();
    protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_,
                                               std::move(network));
    handler_.protocol = protocol_.get();
    ASSERT_EQ(protocol_->Login(), 1);

    // The loop applies nothing yet: the network's thread stops at the backlog's bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (flood->handedOn.load() < kMostPending - 1 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LE(flood->handedOn.load(), kMostPending);

    int received = 0;
    while (received < kMessages && std::chrono::steady_clock::now() < deadline) {
        platform::user::PumpUntilIdle();
        for (const std::string& event : handler_.Take()) {
            if (event.starts_with("OnReceivMessage")) {
                EXPECT_EQ(event, "OnReceivMessage 281045 m" + std::to_string(received));
                ++received;
            }
        }
    }
    EXPECT_EQ(received, kMessages);
}

}  // namespace
}  // namespace protocol::testing
