// The real program against the loopback OSCAR test server, driven by scripts as a person
// would use it: the account dialog, the password prompt, the server's list, presence,
// messages arriving (also those kept while offline), failures, and the next start. The
// server and the program run in real time; every wait is bounded by the scripts' own
// wait-text limits and a limit on the whole run.
#include <signal.h>

#include <chrono>
#include <functional>
#include <thread>

#include "oscar_test_server.h"
#include "program_runner.h"

namespace protocol::oscar::testing {
namespace {

namespace fs = std::filesystem;
using nuv::testing::ProgramRunner;

constexpr auto kRunLimit = std::chrono::seconds(60);
// Typed into the account dialog or the password prompt.
const std::string kTypePassword = std::string("type ") + kTestPassword + "\n";

class OscarProgramTest : public ProgramRunner {
  protected:
    void SetUp() override {
        ProgramRunner::SetUp();
        server_.AddAccount(SmallTestAccount());
        server_.SetPresence("281045", 0x0000);
    }

    std::string Account() const { return std::string(kTestUin) + "@" + server_.Address(); }

    // Starts the program on `script` with the test server's account.
    pid_t StartScript(const std::string& script) {
        return ProgramRunner::StartScript(script, {"--account", Account()});
    }

    // The exit status, or -1 (and the program stopped) when it ran past the limit.
    static int Finish(pid_t pid) { return WaitExitWithin(pid, kRunLimit); }

    int RunScript(const std::string& script) { return Finish(StartScript(script)); }

    // A script says how far it got by writing a dump; the test waits for it.
    std::string Reached(const std::string& name) const {
        return "dump " + File(name + ".json").string() + "\n";
    }
    // False at once when the program ended first (a script line failed: its message is on
    // the program's standard error).
    bool WaitForScript(const std::string& name, pid_t program) const {
        const auto reached = [&] { return fs::exists(File(name + ".json")); };
        Eventually([&] {
            siginfo_t info{};
            const bool ended = waitid(P_PID, static_cast<id_t>(program), &info,
                                      WEXITED | WNOHANG | WNOWAIT) == 0 &&
                               info.si_pid == program;
            return ended || reached();
        });
        return reached();
    }
    // What the program does on its own shows in its files; they are looked at until
    // `condition` holds, within the run's limit.
    static bool Eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Ends a program whose script still waits, once the test has seen what it needed.
    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    std::string History(const std::string& uin) const {
        return ReadText(ProgramFile("History/1_" + uin + ".hlg"));
    }

    OscarTestServer server_;
};

// The ICQ submenu is the main menu's first item; the pad opens it.
constexpr char kIcqMenu[] =
    "key soft1\n"
    "key down\n"
    "key right\n";
const std::string kConnect = std::string(kIcqMenu) + "menu Connect\n";
const std::string kAccount = std::string(kIcqMenu) + "menu Account...\n";
// Answers the password prompt that a connect without a remembered password opens.
const std::string kAnswerPasswordPrompt =
    "wait-text Password of 20\n" + kTypePassword + "key enter\n";

// The demo network's script commands drive no account that names a server: the line fails
// as a script error, and the program neither reaches a network that is not there nor
// connects.
TEST_F(OscarProgramTest, DemoNetworkScriptCommandsRefuseAnAccountThatNamesAServer) {
    EXPECT_EQ(RunScript("net login\n"), 1);
    EXPECT_FALSE(server_.SignedOn(kTestUin));
}

TEST_F(OscarProgramTest, TheAccountDialogThenConnectShowsTheServersGroupsAndContacts) {
    EXPECT_EQ(RunScript(kAccount +
                        "wait-text ICQ number (UIN): 20\n"
                        "expect-text Remember password\n"
                        "screenshot " +
                        File("account.png").string() +
                        "\n"
                        // The UIN field has the focus; the password field is next.
                        "key down\n" +
                        kTypePassword +
                        "button OK\n"
                        "expect-no-text Remember password\n" +
                        kConnect +
                        "wait-text Anna Berg 20\n"
                        "expect-text Friends\n"
                        "expect-text Work\n"
                        "expect-text Ben Carter\n"
                        "expect-text Dana\n"
                        "screenshot " +
                        File("main.png").string() + "\n"),
              0);
    EXPECT_TRUE(fs::exists(File("account.png")));
    EXPECT_TRUE(fs::exists(File("main.png")));
    // The dialog's password was used for the run only.
    EXPECT_FALSE(fs::exists(ProgramFile("icq_password.dat")));
    EXPECT_EQ(server_.Logins(), 1);
}

TEST_F(OscarProgramTest, PasswordPromptPresenceAndMessagesInAlsoThoseKeptWhileOffline) {
    server_.KeepOfflineMessage(kTestUin, {"420117", "Sent while you were away"});
    const pid_t program = StartScript(kConnect + "wait-text Password of " + kTestUin +
                                      " 20\n"
                                      "screenshot " +
                                      File("prompt.png").string() + "\n" + kTypePassword +
                                      "key enter\n"
                                      "wait-text Anna Berg 20\n"
                                      // The sections count who is online; Dana, who
                                      // wrote while the user was away, is pinned there.
                                      "key soft1\n"
                                      "menu Show groups\n"
                                      "wait-text Online 2 20\n" +
                                      Reached("one") + "wait-text Online 3 20\n" + Reached("two") +
                                      "wait-text Online 2 20\n");
    ASSERT_TRUE(WaitForScript("one", program));
    server_.SetPresence("281046", 0x0001);
    // The message in, with a non-ASCII text and a smiley code, as UCS-2.
    const std::u16string greeting = u"Grüße aus Köln :-)";
    std::string ucs2;
    for (const char16_t c : greeting) {
        ucs2 += static_cast<char>(c >> 8);
        ucs2 += static_cast<char>(c & 0xFF);
    }
    server_.Deliver("281045", kTestUin, 0x0002, ucs2);
    ASSERT_TRUE(WaitForScript("two", program));
    server_.SetPresence("281046", std::nullopt);
    EXPECT_EQ(Finish(program), 0);
    EXPECT_NE(History("281045").find("Grüße aus Köln :-)"), std::string::npos);
    EXPECT_NE(History("420117").find("Sent while you were away"), std::string::npos);
}

TEST_F(OscarProgramTest, AWrongPasswordIsALoginFailureAndTheNextConnectAsksAgain) {
    EXPECT_EQ(RunScript(kConnect +
                        "wait-text Password of 20\n"
                        "type wrong\n"
                        "key enter\n"
                        "wait-text Login failed 20\n"
                        "answer ok\n" +
                        kConnect + "wait-text Password of 20\n" + kTypePassword +
                        "button OK\n"
                        "wait-text Anna Berg 20\n"),
              0);
    EXPECT_EQ(server_.Logins(), 2);
}

TEST_F(OscarProgramTest, ARateLimitedLoginIsToldAndALostConnectionComesBackByItself) {
    server_.RefuseLogins(0x0018);
    EXPECT_EQ(RunScript(kConnect + kAnswerPasswordPrompt +
                        "wait-text try again in a few minutes 20\n"
                        "answer ok\n"),
              0);

    server_.RefuseLogins(std::nullopt);
    const pid_t program =
        StartScript(kConnect + kAnswerPasswordPrompt + "wait-text Anna Berg 20\n" +
                    Reached("online") + "wait 60000\n");
    ASSERT_TRUE(WaitForScript("online", program));
    const int logins = server_.Logins();
    server_.SendGarbage();
    // Told as a failed connection, the program would have logged off for good.
    EXPECT_TRUE(server_.WaitUntil(
        [&] { return server_.Logins() == logins + 1 && server_.SignedOn(kTestUin); }, kRunLimit));
    Stop(program);
}

TEST_F(OscarProgramTest, ARememberedPasswordConnectsTheNextStartByItself) {
    EXPECT_EQ(RunScript(kAccount +
                        "wait-text Remember password 20\n"
                        "key down\n" +
                        kTypePassword +
                        "button Remember password\n"
                        "button OK\n" +
                        kConnect + "wait-text Anna Berg 20\n"),
              0);
    // Only the password's digest is kept, in its own file, and nowhere else.
    ASSERT_TRUE(fs::exists(ProgramFile("icq_password.dat")));
    EXPECT_EQ(ReadText(ProgramFile("icq_password.dat")).find(kTestPassword), std::string::npos);
    EXPECT_EQ(ReadText(ProgramFile("nuv_pda.nuv")).find(kTestPassword), std::string::npos);

    EXPECT_EQ(RunScript("wait-text Anna Berg 20\n"
                        "expect-no-text Password of\n"),
              0);
    EXPECT_EQ(server_.Logins(), 2);
}

// Logs in through the prompt and opens the conversation with Anna Berg, the first contact.
const std::string kLoginAndOpenAnna = kConnect + kAnswerPasswordPrompt +
                                      "wait-text Anna Berg 20\n"
                                      "key down\n"
                                      "key enter\n"
                                      "wait-text Chat 20\n";

TEST_F(OscarProgramTest, AMessageOutWithANonAsciiTextAndASmileyGoesAsUcs2) {
    const pid_t program = StartScript(kLoginAndOpenAnna +
                                      "type Grüße aus Köln :-)\n"
                                      "key soft1\n" +
                                      Reached("sent") + "wait 10000\n");
    ASSERT_TRUE(WaitForScript("sent", program));
    EXPECT_TRUE(server_.WaitUntil([&] { return !server_.ReceivedMessages().empty(); }));
    Stop(program);
    const auto sent = server_.ReceivedMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, "281045");
    EXPECT_EQ(sent[0].charset, 0x0002);
    EXPECT_EQ(sent[0].text, u"Grüße aus Köln :-)");
}

TEST_F(OscarProgramTest, AMessageWrittenWhileDisconnectedArrivesAfterTheNextLogin) {
    const pid_t program = StartScript(kLoginAndOpenAnna + Reached("open") +
                                      "wait-text signed on from another place 20\n"
                                      "answer ok\n"
                                      "type kept for later\n"
                                      "key soft1\n"
                                      "wait-text will be sent after the next login 20\n"
                                      "answer ok\n");
    ASSERT_TRUE(WaitForScript("open", program));
    server_.SignOffForLoginElsewhere();
    ASSERT_EQ(Finish(program), 0);
    EXPECT_TRUE(server_.ReceivedMessages().empty());
    EXPECT_TRUE(fs::exists(ProgramFile("outbox.dat")));

    // The next start: connecting sends what waited, and the outbox empties.
    const pid_t next = StartScript(kConnect + kAnswerPasswordPrompt + "wait-text Anna Berg 20\n" +
                                   Reached("online") + "wait 10000\n");
    ASSERT_TRUE(WaitForScript("online", next));
    EXPECT_TRUE(server_.WaitUntil([&] { return !server_.ReceivedMessages().empty(); }));
    const auto sent = server_.ReceivedMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, u"kept for later");
    EXPECT_TRUE(Eventually([&] { return !fs::exists(ProgramFile("outbox.dat")); }));
    Stop(next);
}

}  // namespace
}  // namespace protocol::oscar::testing
