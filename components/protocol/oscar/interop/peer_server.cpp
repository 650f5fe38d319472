#include "peer_server.h"

#include <sys/wait.h>

#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "child_process.h"
#include "loopback_connection.h"

namespace protocol::oscar::interop {

namespace fs = std::filesystem;

const PeerAccount kFirstAccount{"100001", "pass0001"};
const PeerAccount kSecondAccount{"100002", "pass0002"};

namespace {

// Below the range the system hands out for outgoing connections.
constexpr std::uint16_t kFirstPort = 20000;
constexpr std::uint16_t kLastPort = 32000;
constexpr int kPortsTaken = 4;  // OSCAR, management API, TOC, old UDP ICQ
constexpr int kStartAttempts = 8;

// Four free ports that no other test holds, held by `reservation` from now on.
std::uint16_t FreePortQuad(std::mt19937& random, PortReservation& reservation) {
    std::uniform_int_distribution<int> pick(kFirstPort / kPortsTaken, kLastPort / kPortsTaken);
    for (;;) {
        const auto base = static_cast<std::uint16_t>(pick(random) * kPortsTaken);
        PortReservation candidate(base);
        bool free = candidate.Held();
        for (int offset = 0; offset < kPortsTaken && free; ++offset) {
            free = LoopbackPortFree(static_cast<std::uint16_t>(base + offset));
        }
        if (free) {
            reservation = std::move(candidate);
            return base;
        }
    }
}

fs::path NewFolder() {
    std::string pattern = (fs::temp_directory_path() / "nuv-oscar-peer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a folder for the server");
    }
    return pattern;
}

}  // namespace

fs::path PeerServer::Folder() {
    return fs::path(NUV_OSCAR_PEER_DIR).lexically_normal();
}

bool PeerServer::Available() {
    std::error_code error;
    return fs::exists(Folder() / "start.sh", error) &&
           fs::exists(Folder() / "bin" / "open-oscar-server", error);
}

PeerServer::PeerServer() : folder_(NewFolder()) {
    std::mt19937 random(std::random_device{}());
    // Another process may take a port between the check and the server's start.
    for (int attempt = 0; attempt < kStartAttempts && !running_; ++attempt) {
        port_ = FreePortQuad(random, ports_);
        api_ = ManagementApi(static_cast<std::uint16_t>(port_ + 1));
        Start();
    }
    if (!running_) {
        fs::remove_all(folder_);
        throw std::runtime_error("the independent server did not start:\n" + Log());
    }
}

PeerServer::~PeerServer() {
    Stop();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void PeerServer::Start() {
    if (!running_) {
        running_ = RunScript("start.sh") == 0;
    }
}

void PeerServer::Stop() {
    if (running_) {
        RunScript("stop.sh");
        running_ = false;
    }
}

std::string PeerServer::Address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

std::string PeerServer::Log() const {
    return ReadWholeFile(folder_ / "server.log");
}

void PeerServer::SpendLogins(int count) const {
    // A FLAP sign-on frame without a cookie asks to log in; the limit counts it at once.
    static constexpr char kSignOnFrame[] = {'*', 1, 0, 1, 0, 4, 0, 0, 0, 1};
    static constexpr std::size_t kServerHello = 10;
    for (int login = 0; login < count; ++login) {
        LoopbackConnection connection(port_);
        connection.Receive(kServerHello, std::chrono::seconds(5));
        connection.Send(std::string_view(kSignOnFrame, sizeof kSignOnFrame));
        // The server answers a counted login only by waiting for more; a refused one it
        // closes. Either way the count has moved once the frame is read.
        connection.ReceiveToEnd(std::chrono::milliseconds(100));
    }
}

int PeerServer::RunScript(const char* name) const {
    std::vector<std::string> environment = OwnEnvironment({"LOG_LEVEL", "OSCAR_ACCOUNTS"});
    environment.push_back("LOG_LEVEL=debug");
    environment.push_back("OSCAR_ACCOUNTS=" + kFirstAccount.uin + ":" + kFirstAccount.password +
                          " " + kSecondAccount.uin + ":" + kSecondAccount.password);
    try {
        // The scripts' own output goes beside the server's log.
        const pid_t pid = StartProcess(
            {"/bin/sh", (Folder() / name).string(), folder_.string(), std::to_string(port_)},
            environment, folder_ / "scripts.log");
        int status = 0;
        waitpid(pid, &status, 0);
        return ExitStatus(status);
    } catch (const std::runtime_error&) {
        return -1;
    }
}

}  // namespace protocol::oscar::interop
