// The Internet client calls against a real HTTP server on the loopback interface, with the
// server's name given by the device's hosts file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "inet/internet_handles.h"
#include "platform/device_paths.h"
#include "platform/testing/loopback_http_server.h"
#include "win32/inet.h"
#include "win32/kernel.h"

namespace {

using platform::inet::testing::LoopbackHttpServer;

constexpr char16_t kHost[] = u"update.nuv.example";

// Each test gets its own device root, so the hosts file that MapHost writes is the only one its
// lookups see.
class WinInet : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name holds the process id and the test name so that parallel runs and
        // successive tests never share a hosts file; it is removed first in case an earlier run
        // left it behind.
        root_ = std::filesystem::temp_directory_path() /
                ("nuv-inet-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        platform::device::SetRoot(root_);
        savedTimeouts_ = platform::inet::DefaultTimeouts();
        // DefaultTimeouts is process-wide and copied into every new session, so each test lowers
        // it to keep the failing-server cases short, and TearDown restores it for later tests.
        platform::inet::DefaultTimeouts() = {1000, 1000, 300};
    }
    void TearDown() override {
        platform::inet::DefaultTimeouts() = savedTimeouts_;
        std::filesystem::remove_all(root_);
    }

    void MapHost(std::uint16_t port) {
        std::filesystem::create_directories(root_ / "Windows");
        // The entry maps the test host to the loopback server, and its port overrides the port 80
        // that Open passes in.
        std::ofstream(root_ / "Windows" / "hosts")
            << "127.0.0.1:" << port << " update.nuv.example\n";
    }

    // Opens session, connection and request; false when one of them fails.
    bool Open(LPCWSTR headers = nullptr) {
        // Every call runs even when an earlier one failed; the && chain calls HttpSendRequestW
        // only when all three handles are non-null.
        session_ = InternetOpenW(u"NUV for PDA", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        connection_ = InternetConnectW(session_, kHost, INTERNET_DEFAULT_HTTP_PORT, nullptr,
                                       nullptr, INTERNET_SERVICE_HTTP, 0, 1234);
        request_ = HttpOpenRequestW(connection_, nullptr, u"/newpda_ppc.php", nullptr, nullptr,
                                    nullptr, 0x04040300, 4321);
        // A header length of all ones has the call measure the zero-terminated header text itself.
        return session_ && connection_ && request_ &&
               HttpSendRequestW(request_, headers, headers ? 0xFFFFFFFF : 0, nullptr, 0);
    }

    // Reads exactly the count that InternetQueryDataAvailable reports, so it returns what is
    // buffered at that moment; a failure comes back as a marker string that no expected body
    // matches.
    std::string ReadAvailable() {
        DWORD available = 0;
        if (!InternetQueryDataAvailable(request_, &available, 0, 0)) {
            return "<query failed>";
        }
        std::string body(available, '\0');
        DWORD read = 0;
        if (!InternetReadFile(request_, body.data(), available, &read)) {
            return "<read failed>";
        }
        body.resize(read);
        return body;
    }

    void CloseAll() {
        // Children are closed before their parents, and every handle that was opened must close
        // successfully.
        for (HINTERNET handle : {request_, connection_, session_}) {
            if (handle) {
                EXPECT_TRUE(InternetCloseHandle(handle));
            }
        }
        request_ = connection_ = session_ = nullptr;
    }

    std::filesystem::path root_;
    platform::inet::Timeouts savedTimeouts_;
    HINTERNET session_ = nullptr;
    HINTERNET connection_ = nullptr;
    HINTERNET request_ = nullptr;
};

TEST_F(WinInet, SendsTheRequestToTheHostsFileAddressAndReadsTheBody) {
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n1021");
    MapHost(server.Port());
    ASSERT_TRUE(Open(u"User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)"));
    EXPECT_EQ(ReadAvailable(), "1021");
    DWORD available = 99;
    EXPECT_TRUE(InternetQueryDataAvailable(request_, &available, 0, 0));
    EXPECT_EQ(available, 0u) << "end of the body";
    CloseAll();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Exactly one request arrives, and the caller's User-Agent header stands in place of the
    // session's agent name.
    EXPECT_EQ(requests[0],
              "GET /newpda_ppc.php HTTP/1.1\r\n"
              "Host: update.nuv.example\r\n"
              "User-Agent: Mozilla/4.0 (compatible; nuvpdappc1020; Windows CE 4.21)\r\n"
              "Pragma: no-cache\r\n"
              "Connection: close\r\n"
              "\r\n");
}

TEST_F(WinInet, StatusCodeIsReadAsANumberOrAsText) {
    LoopbackHttpServer server("HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n");
    MapHost(server.Port());
    DWORD status = 0;
    DWORD size = sizeof(status);
    EXPECT_FALSE(HttpQueryInfoW(nullptr, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                                &size, nullptr));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(HttpQueryInfoW(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                               &size, nullptr));
    EXPECT_EQ(status, 302u);
    EXPECT_EQ(size, sizeof(DWORD));

    char16_t text[8] = {};
    size = 4;  // too small for "302" and its zero
    EXPECT_FALSE(HttpQueryInfoW(request_, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // The failed call reports the size it needs in bytes: "302" and its zero are four UTF-16
    // characters, 8 bytes.
    EXPECT_EQ(size, 8u);
    ASSERT_TRUE(HttpQueryInfoW(request_, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    EXPECT_EQ(std::u16string(text), u"302");
    // On success the size leaves out the terminating zero: three characters, 6 bytes.
    EXPECT_EQ(size, 6u);

    EXPECT_FALSE(HttpQueryInfoW(request_, 1, text, &size, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_HTTP_HEADER_NOT_FOUND);
    CloseAll();
}

TEST_F(WinInet, ReadFileWaitsForTheWholeCountUntilTheServerCloses) {
    LoopbackHttpServer server("HTTP/1.0 200 OK\r\n\r\n1025 and a word");
    MapHost(server.Port());
    ASSERT_TRUE(Open());
    char buffer[64] = {};
    DWORD read = 0;
    // The 64-byte read asks for more than the 15 body bytes, so it returns only once the server's
    // close ends a body that runs until close; the second read then reports zero bytes as the end.
    ASSERT_TRUE(InternetReadFile(request_, buffer, sizeof(buffer), &read));
    EXPECT_EQ(std::string(buffer, read), "1025 and a word");
    ASSERT_TRUE(InternetReadFile(request_, buffer, sizeof(buffer), &read));
    EXPECT_EQ(read, 0u);
    CloseAll();
}

struct FailureCase {
    const char* what;
    std::optional<LoopbackHttpServer::Mode> server;  // none: nobody listens
    std::string reply;
    DWORD error;
};

TEST_F(WinInet, FailingServersEndTheSendWithinTheTimeouts) {
    const FailureCase cases[] = {
        {"refused", std::nullopt, "", ERROR_INTERNET_CANNOT_CONNECT},
        {"silent", LoopbackHttpServer::Mode::Hold, "", ERROR_INTERNET_TIMEOUT},
        {"stalls inside the headers", LoopbackHttpServer::Mode::Hold, "HTTP/1.1 200 OK\r\n",
         ERROR_INTERNET_TIMEOUT},
        {"closes at once", LoopbackHttpServer::Mode::Reply, "", ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {"closes inside the headers", LoopbackHttpServer::Mode::Reply, "HTTP/1.1 200 OK\r\nConte",
         ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {"not http", LoopbackHttpServer::Mode::Reply, "hello\r\n\r\n",
         ERROR_HTTP_INVALID_SERVER_RESPONSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<LoopbackHttpServer> server;
        if (c.server) {
            server.emplace(c.reply, *c.server);
        }
        // With no server, ClosedPort supplies a port where nobody listens, so the connect is
        // refused.
        MapHost(server ? server->Port() : LoopbackHttpServer::ClosedPort());
        EXPECT_FALSE(Open());
        EXPECT_EQ(GetLastError(), c.error);
        DWORD available = 0;
        // Even after a failed send the request handle exists but has no response, so a data query
        // fails with incorrect handle state.
        EXPECT_FALSE(InternetQueryDataAvailable(request_, &available, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        CloseAll();
    }
}

TEST_F(WinInet, BodyCutShortByTheServerEndsWithWhatArrived) {
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n10");
    MapHost(server.Port());
    ASSERT_TRUE(Open());
    char buffer[16];
    DWORD read = 0;
    // Content-Length promises 9 bytes but only 2 arrive before the close; the read returns those 2
    // with success, and the next query reports 0 rather than an error.
    ASSERT_TRUE(InternetReadFile(request_, buffer, sizeof(buffer), &read));
    EXPECT_EQ(std::string(buffer, read), "10");
    DWORD available = 7;
    EXPECT_TRUE(InternetQueryDataAvailable(request_, &available, 0, 0));
    EXPECT_EQ(available, 0u);
    CloseAll();
}

TEST_F(WinInet, StalledBodyTimesOutTheQueryAndTheRead) {
    // The server sends only the headers and keeps the connection open, so no body byte arrives;
    // the query and the read both run into the timeout, and the read sets its count to 0.
    LoopbackHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n",
                              LoopbackHttpServer::Mode::Hold);
    MapHost(server.Port());
    ASSERT_TRUE(Open());
    DWORD available = 7;
    EXPECT_FALSE(InternetQueryDataAvailable(request_, &available, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
    char buffer[4];
    DWORD read = 7;
    EXPECT_FALSE(InternetReadFile(request_, buffer, sizeof(buffer), &read));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
    EXPECT_EQ(read, 0u);
    CloseAll();
}

TEST_F(WinInet, UnknownNamesAreNotResolved) {
    // The hosts file exists but does not list this name, so the lookup falls through to the
    // resolver, and the reserved .invalid domain never resolves.
    MapHost(1);
    session_ = InternetOpenW(u"NUV for PDA", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    connection_ = InternetConnectW(session_, u"no-such-host.invalid", 80, nullptr, nullptr,
                                   INTERNET_SERVICE_HTTP, 0, 0);
    request_ = HttpOpenRequestW(connection_, nullptr, u"/", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_FALSE(HttpSendRequestW(request_, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_NAME_NOT_RESOLVED);
    CloseAll();
}

TEST_F(WinInet, HandlesAreCheckedForLifeAndKind) {
    session_ = InternetOpenW(u"NUV for PDA", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_TRUE(session_);
    EXPECT_FALSE(HttpSendRequestW(session_, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    EXPECT_FALSE(InternetConnectW(session_, kHost, 80, nullptr, nullptr, 1 /* FTP */, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DWORD timeout = 10;
    EXPECT_TRUE(
        InternetSetOptionW(session_, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof(timeout)));
    // A length of 2 bytes is shorter than the DWORD the timeout option needs.
    EXPECT_FALSE(InternetSetOptionW(session_, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, 2));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_BAD_OPTION_LENGTH);
    int notAHandle = 0;
    // The address of a local int was never registered, so the table refuses it instead of
    // following it.
    EXPECT_FALSE(InternetCloseHandle(&notAHandle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(InternetCloseHandle(session_));
    EXPECT_FALSE(InternetCloseHandle(session_)) << "closed twice";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    session_ = nullptr;
    EXPECT_FALSE(InternetOpenW(u"x", INTERNET_OPEN_TYPE_DIRECT, u"proxy:8080", nullptr, 0));
}

TEST_F(WinInet, ChildHandlesTakeTheTimeoutsOfTheirParent) {
    LoopbackHttpServer server("", LoopbackHttpServer::Mode::Hold);
    MapHost(server.Port());
    // The default is raised to a minute, so a timeout here shows that the session's 50 ms reached
    // the connection and the request, which copy it when they are created.
    platform::inet::DefaultTimeouts().receiveMs = 60000;
    session_ = InternetOpenW(u"NUV for PDA", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    DWORD timeout = 50;
    ASSERT_TRUE(
        InternetSetOptionW(session_, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof(timeout)));
    connection_ =
        InternetConnectW(session_, kHost, 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    request_ = HttpOpenRequestW(connection_, nullptr, u"/", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_FALSE(HttpSendRequestW(request_, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
    CloseAll();
}

}  // namespace
