// The protocol object with an account on an OSCAR server (the loopback test server): the
// connection at start-up, the remembered password, and messages written while offline
// that wait in the outbox, also across a restart. The server runs in real time, so each
// wait for it is bounded.
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "AccountPreferences.h"
#include "CDrawInfo.h"
#include "Outbox.h"
#include "PasswordStore.h"
#include "Reconnection.h"
#include "oscar/sign_on.h"
#include "oscar_test_server.h"
#include "platform/clock.h"
#include "platform/testing/idle_steps.h"
#include "platform/utf.h"
#include "protocol_fixture.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace protocol::testing {
namespace {

using oscar::testing::kTestPassword;
using oscar::testing::kTestUin;
using oscar::testing::OscarTestServer;

constexpr auto kAnswerLimit = std::chrono::seconds(10);

class OscarAccountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("nuv-oscar-account-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::remove_all(root_);
        platform::device::SetRoot(root_);
        ChooseLanguage(root_, u"English");
        ASSERT_TRUE(loop_.Attach());
        server_.AddAccount({kTestUin,
                            kTestPassword,
                            {"Friends"},
                            {{"281045", "Anna Berg", "Friends"}, {"281046", "Ben", "Friends"}}});
        account_.uin = platform::ToUtf16(kTestUin);
        account_.nickname = u"Me";
        account_.server = platform::ToUtf16(server_.Address());
    }

    void TearDown() override {
        protocol_.reset();
        platform::user::PumpUntilIdle();
        loop_.Detach();
        CLocalizationManager::Release();
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path ProgramFolder() const { return root_ / "Program Files" / "NUV"; }

    // A start of the program: a new protocol object given the stored preferences.
    void Start(bool endedConnected) {
        protocol_.reset();
        handler_.Take();
        protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_);
        handler_.protocol = protocol_.get();
        protocol_->SetPreferences(
            WritePreferences({account_, ContactStatus::Online, endedConnected}));
    }

    // Runs the loop until `condition` holds; false when the server took too long.
    bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            platform::user::PumpUntilIdle();
        }
        return true;
    }

    // A start that connects by itself with the remembered password and is signed on.
    bool StartSignedOnWithARememberedPassword() {
        account_.rememberPassword = true;
        if (!RememberPassword(account_, oscar::DigestOfPassword(kTestPassword))) {
            return false;
        }
        Start(true);
        return PumpUntil([&] { return Saw("OnLogin 0"); }) &&
               PumpUntil([&] { return server_.SignedOn(kTestUin); });
    }

    bool Saw(const std::string& event) {
        return std::find(handler_.events.begin(), handler_.events.end(), event) !=
               handler_.events.end();
    }

    CCLItem* Contact(std::u16string_view uin) {
        return FindContact(protocol_->GetContactList(), uin);
    }

    std::filesystem::path root_;
    OscarTestServer server_;
    Account account_;
    CMessageLoop loop_;
    CAppContext context_;
    RecordingHandler handler_;
    std::unique_ptr<CREDAzezovev> protocol_;
    platform::testing::MessageBoxAnswers boxes_;
};

TEST_F(OscarAccountTest, StartUpConnectsByItselfOnlyWithARememberedPassword) {
    Start(true);
    // No password known: nothing is started, the menu offers to connect.
    EXPECT_EQ(protocol_->GetMenu().items.front().caption, CString(u"Connect"));
    EXPECT_EQ(server_.Logins(), 0);

    account_.rememberPassword = true;
    ASSERT_TRUE(RememberPassword(account_, oscar::DigestOfPassword(kTestPassword)));
    Start(true);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 0"); }));
    ASSERT_NE(Contact(u"281045"), nullptr);
    EXPECT_EQ(Contact(u"281045")->GetDisplayName(), CString(u"Anna Berg"));
    EXPECT_TRUE(server_.SignedOn(kTestUin) ||
                server_.WaitUntil([&] { return server_.SignedOn(kTestUin); }));

    // A run that ended offline starts offline.
    Start(false);
    EXPECT_EQ(protocol_->GetMenu().items.front().caption, CString(u"Connect"));
}

TEST_F(OscarAccountTest, ARefusedPasswordIsForgottenAndTheLoginFails) {
    account_.rememberPassword = true;
    ASSERT_TRUE(RememberPassword(account_, oscar::DigestOfPassword("old one")));
    Start(true);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 1"); }));
    EXPECT_FALSE(LoadRememberedPassword(account_));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Offline);
}

TEST_F(OscarAccountTest, TheSecretStaysInItsOwnOwnerOnlyFileAndNeverInThePreferences) {
    account_.rememberPassword = true;
    const auto digest = oscar::DigestOfPassword(kTestPassword);
    ASSERT_TRUE(RememberPassword(account_, digest));
    Start(true);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 0"); }));

    const auto preferences = protocol_->GetPreferences().Serialize();
    const std::string bytes(preferences.begin(), preferences.end());
    EXPECT_EQ(bytes.find(kTestPassword), std::string::npos);
    EXPECT_EQ(bytes.find(std::string(digest.begin(), digest.end())), std::string::npos);

    const auto file = ProgramFolder() / "icq_password.dat";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content.find(kTestPassword), std::string::npos);
    // Another account or server is not offered this password.
    Account other = account_;
    other.server = u"127.0.0.1:1";
    EXPECT_FALSE(LoadRememberedPassword(other));
}

TEST_F(OscarAccountTest, AMessageWrittenOfflineWaitsAcrossARestartAndGoesAfterTheNextLogin) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());

    server_.DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return protocol_->GetStatus() == ContactStatus::Offline; }));
    CCLItem* anna = Contact(u"281045");
    ASSERT_NE(anna, nullptr);
    anna->SendTextMessage(CString(u"Grüße, später"));
    anna->SendTextMessage(CString(u"and one more"));
    platform::user::PumpUntilIdle();
    // The user is told once that the messages wait.
    ASSERT_EQ(boxes_.seen.size(), 1u);
    EXPECT_NE(boxes_.seen[0].text.find(u"will be sent after the next login"), std::u16string::npos);
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder() / "outbox.dat"));
    EXPECT_TRUE(server_.ReceivedMessages().empty());

    // The program ends offline and starts again; the user connects.
    Start(false);
    ASSERT_EQ(protocol_->Login(), 1);
    ASSERT_TRUE(PumpUntil([&] { return server_.ReceivedMessages().size() == 2; }));
    const auto sent = server_.ReceivedMessages();
    EXPECT_EQ(sent[0].text, u"Grüße, später");
    EXPECT_EQ(sent[0].charset, 0x0002);
    EXPECT_EQ(sent[1].text, u"and one more");
    // Taken by the server, they leave the outbox.
    ASSERT_TRUE(
        PumpUntil([&] { return Outbox().Pending(account_.uin + u"@" + account_.server).empty(); }));
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() / "outbox.dat"));
}

// A server that keeps nothing for offline users refuses messages to them: such a message is
// reported refused (the program marks it failed) and leaves the outbox, so that it is not
// sent again at every login for ever. The user hears once that the server did not take
// it, not that they are offline.
TEST_F(OscarAccountTest, AMessageTheServerRefusesIsReportedAndNotSentAgain) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());
    protocol_->SetNoticeReceiver(&handler_);
    server_.RefuseMessagesTo("281046");
    CCLItem* ben = Contact(u"281046");
    CCLItem* anna = Contact(u"281045");
    ASSERT_TRUE(ben && anna);
    protocol_->SendTextMessageTo(ben, u"are you there?");
    const MessageId refused = protocol_->SendTextMessageTo(ben, u"hello?");
    protocol_->SendTextMessageTo(anna, u"hi Anna");
    const std::u16string account = account_.uin + u"@" + account_.server;
    ASSERT_TRUE(PumpUntil([&] {
        return Saw("MessageRefused " + std::to_string(refused) + " offline") &&
               Outbox().Pending(account).empty() && !boxes_.seen.empty();
    }));
    platform::user::PumpUntilIdle();
    ASSERT_EQ(boxes_.seen.size(), 1u);
    EXPECT_NE(boxes_.seen[0].text.find(u"did not accept"), std::u16string::npos);
    ASSERT_EQ(server_.ReceivedMessages().size(), 1u);
    EXPECT_EQ(server_.ReceivedMessages()[0].text, u"hi Anna");

    // The next login sends nothing again.
    server_.DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return protocol_->GetStatus() == ContactStatus::Offline; }));
    ASSERT_EQ(protocol_->Login(), 1);
    ASSERT_TRUE(PumpUntil([&] { return protocol_->GetStatus() != ContactStatus::Offline; }));
    ASSERT_TRUE(PumpUntil([&] { return server_.SignedOn(kTestUin); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    platform::user::PumpUntilIdle();
    EXPECT_EQ(server_.ReceivedMessages().size(), 1u);
}

TEST_F(OscarAccountTest, AMessageWrittenWhileALoginFailsIsKeptAndTheUserToldOnce) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());
    protocol_->Logoff();
    ASSERT_TRUE(PumpUntil([&] { return protocol_->GetStatus() == ContactStatus::Offline; }));
    ASSERT_TRUE(boxes_.seen.empty());

    server_.RefuseLogins(0x001B);
    ASSERT_EQ(protocol_->Login(), 1);
    CCLItem* anna = Contact(u"281045");
    ASSERT_NE(anna, nullptr);
    anna->SendTextMessage(CString(u"written while connecting"));
    anna->SendTextMessage(CString(u"and another"));
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 1"); }));
    platform::user::PumpUntilIdle();
    ASSERT_EQ(boxes_.seen.size(), 1u);
    EXPECT_NE(boxes_.seen[0].text.find(u"will be sent after the next login"), std::u16string::npos);
    EXPECT_EQ(Outbox().Pending(account_.uin + u"@" + account_.server).size(), 2u);
}

// The user's own status icon, as the toolbar draws it: its centre and its ring.
struct IconPixels {
    COLORREF centre;
    COLORREF ring;
};

IconPixels DrawnIcon(CREDAzezovev& protocol) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HGDIOBJ old = SelectObject(dc, bitmap);
    CDrawInfo info{};
    info.hdc = dc;
    info.rect = {0, 0, 16, 16};
    protocol.DrawStatusIcon(&info);
    const IconPixels pixels{GetPixel(dc, 3, 8), GetPixel(dc, 1, 8)};
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST(ReconnectDelayTest, DoublesFromAFewSecondsToFiveMinutesWithItsRandomPart) {
    struct Case {
        int attempt;
        double jitter;
        std::uint32_t delayMs;
    };
    const Case cases[] = {
        {0, 0.0, 5000},    {0, 1.0, 10000},  {1, 0.0, 10000},  {1, 0.5, 15000},
        {4, 1.0, 160000},  {5, 0.0, 150000}, {5, 1.0, 300000}, {40, 1.0, 300000},
        {40, 0.0, 150000}, {0, -3.0, 5000},  {0, 7.0, 10000},
    };
    for (const auto& [attempt, jitter, delayMs] : cases) {
        EXPECT_EQ(ReconnectDelayMs(attempt, jitter), delayMs) << attempt << " " << jitter;
    }
}

// The status shown is the one the server has, also when it was chosen during the sign-on.
TEST_F(OscarAccountTest, AStatusChosenWhileConnectingReachesTheServer) {
    account_.rememberPassword = true;
    ASSERT_TRUE(RememberPassword(account_, oscar::DigestOfPassword(kTestPassword)));
    Start(true);
    protocol_->SetStatus(ContactStatus::Away);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 0"); }));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Away);
    EXPECT_TRUE(server_.WaitUntil([&] { return server_.StatusOf(kTestUin) == 0x00000001u; }));
}

// On the virtual clock of the user-interface thread; the server and the network's thread
// keep real time.
class ReconnectionTest : public OscarAccountTest {
  protected:
    void SetUp() override {
        OscarAccountTest::SetUp();
        platform::Clock::Get().UseVirtual(1'767'225'600'000);
    }
    void TearDown() override {
        OscarAccountTest::TearDown();
        platform::Clock::Get().UseReal();
    }
    // Signed on with `status` (the server's word for it: `statusWord`), then the connection
    // breaks.
    void LoseTheConnection(ContactStatus status, std::uint32_t statusWord) {
        ASSERT_TRUE(StartSignedOnWithARememberedPassword());
        protocol_->SetStatus(status);
        ASSERT_TRUE(server_.WaitUntil([&] { return server_.StatusOf(kTestUin) == statusWord; }));
        handler_.Take();
        server_.DropConnections();
        ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogoff"); }));
    }
    void AdvanceAndPump(std::uint32_t ms) {
        platform::Clock::Get().Advance(ms);
        platform::user::PumpUntilIdle();
    }
};

TEST_F(ReconnectionTest, ALostConnectionComesBackByItselfWithTheStatusAndWaitingMessages) {
    LoseTheConnection(ContactStatus::Away, 0x00000001u);
    // Not told as a failure: the icon and the menu show the attempts instead.
    EXPECT_FALSE(Saw("OnLogin 1"));
    EXPECT_EQ(DrawnIcon(*protocol_).ring, RGB(240, 160, 0));
    EXPECT_EQ(protocol_->GetMenu().items[0].caption, u"Cancel connecting");
    Contact(u"281045")->SendTextMessage(CString(u"written while away"));

    AdvanceAndPump(kFirstReconnectMs);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 0"); }));
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Away);
    EXPECT_NE(DrawnIcon(*protocol_).ring, RGB(240, 160, 0));
    ASSERT_TRUE(server_.WaitUntil([&] { return server_.ReceivedMessages().size() == 1; }));
    EXPECT_EQ(server_.ReceivedMessages()[0].text, u"written while away");
    EXPECT_EQ(server_.StatusOf(kTestUin), 0x00000001u);
}

TEST_F(ReconnectionTest, FailedAttemptsWaitLongerAndTheUserCanConnectAtOnceOrStop) {
    LoseTheConnection(ContactStatus::Online, 0x00000000u);
    server_.RefuseLogins(0x001B);
    const int loginsBefore = server_.Logins();
    handler_.Take();
    AdvanceAndPump(kFirstReconnectMs);
    ASSERT_TRUE(server_.WaitUntil([&] { return server_.Logins() == loginsBefore + 1; }));
    // The menu changes as the attempt starts and again as it fails.
    ASSERT_TRUE(PumpUntil([&] {
        return std::count(handler_.events.begin(), handler_.events.end(), "OnMenuChanged") == 2;
    }));
    EXPECT_EQ(protocol_->GetMenu().items[0].caption, u"Cancel connecting");
    EXPECT_EQ(DrawnIcon(*protocol_).ring, RGB(240, 160, 0));
    // The second attempt waits at least as long as the first could have.
    AdvanceAndPump(kFirstReconnectMs - 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server_.Logins(), loginsBefore + 1);
    EXPECT_TRUE(boxes_.seen.empty());

    // The user asks: at once.
    server_.RefuseLogins(std::nullopt);
    protocol_->SetStatus(ContactStatus::Online);
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnLogin 0"); }));

    // Disconnecting by hand ends it: no attempt follows a later loss of that session.
    protocol_->Logoff();
    ASSERT_TRUE(PumpUntil([&] { return protocol_->GetStatus() == ContactStatus::Offline; }));
    const int loginsAfter = server_.Logins();
    AdvanceAndPump(kLongestReconnectMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server_.Logins(), loginsAfter);
    EXPECT_EQ(protocol_->GetMenu().items[0].caption, u"Connect");
}

TEST_F(ReconnectionTest, ALoginElsewhereIsToldAndNotFoughtOver) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());
    const int logins = server_.Logins();
    server_.SignOffForLoginElsewhere();
    ASSERT_TRUE(PumpUntil([&] { return !boxes_.seen.empty(); }));
    EXPECT_NE(boxes_.seen[0].text.find(u"signed on from another place"), std::u16string::npos);
    AdvanceAndPump(kLongestReconnectMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(server_.Logins(), logins);
    EXPECT_EQ(protocol_->GetMenu().items[0].caption, u"Connect");
}

TEST_F(ReconnectionTest, ARateLimitedLoginIsToldPlainly) {
    account_.rememberPassword = true;
    ASSERT_TRUE(RememberPassword(account_, oscar::DigestOfPassword(kTestPassword)));
    Start(false);
    server_.RefuseLogins(0x001D);
    ASSERT_EQ(protocol_->Login(), 1);
    ASSERT_TRUE(PumpUntil([&] { return !boxes_.seen.empty(); }));
    EXPECT_NE(boxes_.seen[0].text.find(u"try again in a few minutes"), std::u16string::npos);
    EXPECT_FALSE(Saw("OnLogin 1"));
}

TEST_F(OscarAccountTest, AnAimScreenNameWritesLikeAnyoneOutsideTheList) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());
    handler_.Take();
    server_.Deliver("AIM Friend", kTestUin, 0x0000, "hello from AIM");
    ASSERT_TRUE(PumpUntil([&] { return Saw("OnReceivMessage aimfriend hello from AIM"); }));
    CCLItem* sender = Contact(u"aimfriend");
    ASSERT_NE(sender, nullptr);
    sender->SendTextMessage(CString(u"hi back"));
    ASSERT_TRUE(server_.WaitUntil([&] { return server_.ReceivedMessages().size() == 1; }));
    EXPECT_EQ(server_.ReceivedMessages()[0].to, "aimfriend");
}

// A sent message is named by the id it waits under in the outbox, by which the network's
// news about it finds it; a contact that is not the library's takes no message.
TEST_F(OscarAccountTest, SendingGivesTheIdTheMessageWaitsUnderInTheOutbox) {
    ASSERT_TRUE(StartSignedOnWithARememberedPassword());
    CCLItem* anna = Contact(u"281045");
    ASSERT_NE(anna, nullptr);
    const MessageId first = protocol_->SendTextMessageTo(anna, u"one");
    const MessageId second = protocol_->SendTextMessageTo(anna, u"two");
    EXPECT_NE(first, kNoMessageId);
    std::vector<MessageId> waiting;
    for (const OutboxEntry& entry : Outbox().Pending(u"100200300@" + account_.server)) {
        waiting.push_back(entry.id);
    }
    EXPECT_EQ(waiting, (std::vector<MessageId>{first, second}));
    CCLItem stranger(protocol_.get(), u"999", u"Nobody", ContactStatus::Online);
    EXPECT_EQ(protocol_->SendTextMessageTo(&stranger, u"hi"), kNoMessageId);
}

}  // namespace
}  // namespace protocol::testing
