// The update check against a real HTTP server on the loopback interface, reached through the
// production path: the fixed host name, resolved by the device's hosts file.
#include "UpdateCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "CLocalizationManager.h"
#include "CTime.h"
#include "SettingsCatalogue.h"
#include "StringIds.h"
#include "platform/clock.h"
#include "platform/device_paths.h"
#include "platform/testing/idle_steps.h"
#include "platform/testing/internet_timeouts.h"
#include "platform/testing/loopback_http_server.h"
#include "win32/windows.h"

namespace nuv {
namespace {

using platform::inet::testing::LoopbackHttpServer;

// CheckTimeRecorded compares whole seconds, so the virtual clock's milliseconds are divided by
// 1000.
constexpr std::int64_t kNowUnixMs = 1'765'000'000'000;  // a fixed day for the virtual clock

// Copies each UTF-16 unit into one byte, which gives the right text only for ASCII.
std::string Narrow(std::u16string_view ascii) {
    return std::string(ascii.begin(), ascii.end());
}

// Content-Length is the body's byte count: "1021" gives "Content-Length: 4".
std::string Reply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class UpdateCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own root named by process id and test name, so parallel runs and
        // leftovers from earlier runs cannot collide.
        root_ = std::filesystem::temp_directory_path() /
                ("nuv-update-check-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        // The root is set before anything reads or writes device files, the last check time
        // included.
        platform::device::SetRoot(root_);
        platform::Clock::Get().UseVirtual(kNowUnixMs);
        // DefaultTimeouts returns an assignable reference; the saved value is put back in
        // TearDown.
        savedTimeouts_ = platform::inet::DefaultTimeouts();
        // Short enough to keep a silent server quick; the code path stays the same.
        platform::inet::DefaultTimeouts() = {1000, 1000, 300};
        // Starting from time 0 means a recorded time equal to the virtual now can only come from
        // the check under test.
        WriteLastUpdateCheck(CTime(0));
        // A plain STATIC window stands in for the main window that owns any message box the check
        // shows.
        mainWindow_ = CreateWindowExW(0, u"STATIC", u"NUV", 0, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
    }

    // Undoes SetUp: the window goes, then the timeouts and the clock are restored, and the root is
    // removed.
    void TearDown() override {
        DestroyWindow(mainWindow_);
        platform::inet::DefaultTimeouts() = savedTimeouts_;
        platform::Clock::Get().UseReal();
        std::filesystem::remove_all(root_);
    }

    void MapUpdateHost(std::uint16_t port) {
        std::filesystem::create_directories(root_ / "Windows");
        std::ofstream(root_ / "Windows" / "hosts")
            << "# the update server of this test\n127.0.0.1:" << port << " " << Narrow(kUpdateHost)
            << "\n";
    }

    bool CheckTimeRecorded() {
        return ReadLastUpdateCheck().GetUnixTime() == static_cast<DWORD>(kNowUnixMs / 1000);
    }

    std::filesystem::path root_;
    platform::inet::Timeouts savedTimeouts_;
    HWND mainWindow_ = nullptr;
    // The message boxes shown during a check are read from its `seen` list.
    platform::testing::MessageBoxAnswers boxes_;
};

struct ServerCase {
    const char* what;
    // With no reply, no server starts and the hosts file points at a closed port.
    std::optional<std::string> reply;  // none: nobody listens
    LoopbackHttpServer::Mode mode;
    // `announced`: exactly one message box is expected; `recorded`: the last check time becomes
    // now.
    bool announced;
    bool recorded;
};

TEST_F(UpdateCheckTest, AnswersDecideWhatIsShownAndWhetherTheCheckCounts) {
    using Mode = LoopbackHttpServer::Mode;
    // Read across the table, a check counts only when a 200 reply's body starts with a positive
    // number. Anything that is not a 200, a truncated reply, a held connection or an unreachable
    // host counts for nothing. A box appears only for a number above 1020, so 1020 and +987 are
    // recorded without a box.
    const ServerCase cases[] = {
        {"same build", Reply("1020"), Mode::Reply, false, true},
        {"newer build", Reply("1021"), Mode::Reply, true, true},
        {"letters only", Reply("newest"), Mode::Reply, false, false},
        {"empty body", Reply(""), Mode::Reply, false, false},
        {"negative", Reply("-5"), Mode::Reply, false, false},
        {"zero", Reply("0"), Mode::Reply, false, false},
        {"number and a word", Reply("1025 and a word"), Mode::Reply, true, true},
        {"white space first", Reply(" \r\n\t1021"), Mode::Reply, true, true},
        {"older build", Reply("+987"), Mode::Reply, false, true},
        {"body until close", "HTTP/1.0 200 OK\r\n\r\n1022", Mode::Reply, true, true},
        {"unreachable", std::nullopt, Mode::Reply, false, false},
        {"never answers", "", Mode::Hold, false, false},
        {"closes inside the headers", "HTTP/1.1 200 OK\r\nContent-Le", Mode::Reply, false, false},
        {"server error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\n9999",
         Mode::Reply, false, false},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: /x\r\nContent-Length: 4\r\n\r\n9999",
         Mode::Reply, false, false},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\n9999", Mode::Reply, false,
         false},
        {"four-digit status", "HTTP/1.1 2000 OK\r\nContent-Length: 4\r\n\r\n9999", Mode::Reply,
         false, false},
        {"stalls after the headers", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", Mode::Hold,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the stored time and the seen boxes, so one case's outcome cannot leak
        // into the next.
        WriteLastUpdateCheck(CTime(0));
        boxes_.seen.clear();
        // The server lives inside the loop body, so it is destroyed before the next case starts
        // its own.
        std::optional<LoopbackHttpServer> server;
        if (c.reply) {
            server.emplace(*c.reply, c.mode);
        }
        MapUpdateHost(server ? server->Port() : LoopbackHttpServer::ClosedPort());

        RunUpdateCheck(mainWindow_);

        EXPECT_EQ(CheckTimeRecorded(), c.recorded);
        // ASSERT stops here on a wrong count before seen[0] is read.
        ASSERT_EQ(boxes_.seen.size(), c.announced ? 1u : 0u);
        if (c.announced) {
            EXPECT_EQ(boxes_.seen[0].text,
                      CLocalizationManager::GetString(kNewerVersionText).Str());
            EXPECT_EQ(boxes_.seen[0].caption,
                      CLocalizationManager::GetString(kNewerVersionCaption).Str());
            // MB_ICONMASK keeps only the icon bits of the box type.
            EXPECT_EQ(boxes_.seen[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(UpdateCheckTest, SendsTheRequestOfTheHandheldClient) {
    LoopbackHttpServer server(Reply("1020"));
    MapUpdateHost(server.Port());
    RunUpdateCheck(mainWindow_);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& request = requests[0];
    // An rfind starting at position 0 only matches at the start, so this checks that the request
    // line opens the request.
    EXPECT_EQ(request.rfind("GET /newpda_ppc.php HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nHost: " + Narrow(kUpdateHost) + "\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\nUser-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; "
                           "Windows CE 4.21)\r\n"),
              std::string::npos)
        << request;
    EXPECT_EQ(request.find("NUV for PDA"), std::string::npos) << "the header replaces the agent";
    EXPECT_NE(request.find("\r\nPragma: no-cache\r\n"), std::string::npos);
}

TEST(UpdateCheckParts, BuildNumberIsTheLeadingDecimalNumber) {
    struct Case {
        std::string bytes;
        std::size_t size;
        int number;
    };
    // Expected rules: read at most `size` bytes, skip leading white space, take one sign, stop at
    // the first non-digit, and give 0 when there are no digits. Overflow clamps to 2147483647 or
    // -2147483647. Example: "1021" with size 2 reads "10" and gives 10.
    const Case cases[] = {
        {"1021", 4, 1021},
        {"1021", 2, 10},  // never past the bytes received
        {"  -5", 4, -5},
        {"+7x", 3, 7},
        {"abc", 3, 0},
        {"", 0, 0},
        {"-", 1, 0},
        {"1025 and a word", 15, 1025},
        {"\n\t 42\r\n", 7, 42},
        {"99999999999999999999", 20, 2147483647},
        {"-99999999999999999999", 21, -2147483647},
        {std::string("12\0"
                     "34",
                     5),
         5, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseBuildNumber(c.bytes.data(), c.size), c.number) << c.bytes;
    }
}

TEST(UpdateCheckParts, UserAgentCarriesBuildAndPlatformVersion) {
    // The minor version is printed without padding: 5 and 2 give "5.2".
    EXPECT_EQ(UpdateUserAgentHeader(4, 21),
              u"User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)");
    EXPECT_EQ(UpdateUserAgentHeader(5, 2),
              u"User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 5.2)");
}

}  // namespace
}  // namespace nuv
