/*
 * Lets processes that share one device root find and raise each other's top-level windows over an
 * abstract unix socket whose name is a hash of that root. Service owns the listening socket and a
 * background thread that reads one request per connection, passes it to Answer and sends the reply
 * back. Ask is the client side, with a fresh connection for each request. A window of another
 * process is represented here by a new local handle, mapped in Service to the service name and the
 * handle value in that process; IsRemoteWindow and RequestRemoteForeground look it up there.
 */
#include "user/instance_service.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/device_paths.h"
#include "platform/utf.h"
#include "user/messages.h"
#include "user/window_state.h"
#include "win32/user.h"

namespace platform::user {

namespace {

// ReadAll stops reading once it holds this many bytes. It reads in 512-byte chunks, so it can hold
// a little more.
constexpr std::size_t kMaxRequestBytes = 4096;

}  // namespace

namespace {

// Falls back to the raw path when canonicalising fails. Resolving lets different spellings of one
// root hash to the same name: "nuv-user-" followed by 16 zero-padded lowercase hex digits.
std::string ServiceNameOf(const std::filesystem::path& root) {
    std::error_code error;
    const auto resolved = std::filesystem::weakly_canonical(root, error);
    const std::string path = error ? root.string() : resolved.string();
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char byte : path) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(hash));
    return std::string("nuv-user-") + hex;
}

}  // namespace

std::string InstanceServiceName() {
    // Resolving the root asks the host about every folder on its path, and each top-level
    // window asks for the name: it is worked out again only for another root.
    struct LastName {
        std::mutex mutex;
        std::filesystem::path root;
        std::string name;
    };
    static auto* const last = new LastName;  // never destroyed, like the root
    std::lock_guard lock(last->mutex);
    // ServiceNameOf never returns an empty string, so an empty name means nothing has been
    // computed yet.
    if (last->name.empty() || last->root != device::Root()) {
        last->root = device::Root();
        last->name = ServiceNameOf(last->root);
    }
    return last->name;
}

namespace {

// sun_path[0] stays zero, which puts the name in the abstract namespace. The length counts only
// the bytes used, with no terminator, because abstract names are matched as exact byte strings.
// Names longer than sun_path minus one byte are truncated.
socklen_t AbstractAddress(const std::string& name, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);  // leading NUL: abstract name
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// Only complete lines are kept: "FIND\n*\n=Foo\n" gives three lines, and text after the last
// newline is dropped, so "MAIN" with no newline gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Only processes of the same user may ask or answer: abstract sockets carry no file
// permissions of their own.
bool PeerIsSameUser(int fd) {
    // SO_PEERCRED reports the peer's credentials at connect time. A failed query counts as a
    // different user.
    ucred peer{};
    socklen_t length = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
}

// A peer that stops talking must not hold the service up.
void LimitWaiting(int fd) {
    // Both directions get one second. A read that times out returns -1, which ends ReadAll.
    timeval limit{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

// Reads until end of stream, an error, a timeout or the size cap. The asker's shutdown(SHUT_WR) is
// the end of stream that lets the server's read finish.
std::string ReadAll(int fd) {
    std::string data;
    char buffer[512];
    while (data.size() < kMaxRequestBytes) {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

// A peer that hangs up before reading its answer must cost an error here, not a SIGPIPE
// that would end this process.
void SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t wrote = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        // Stops at the first failed or empty send and leaves the rest unsent.
        if (wrote <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(wrote);
    }
}

// from_chars stops at the first non-digit, so "123\n" gives 123. Text that cannot be parsed, such
// as "ERROR\n" or an empty answer, leaves 0, which callers read as no window.
std::uintptr_t ParseHandle(const std::string& text) {
    std::uintptr_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "*" matches anything, "=" followed by text must equal the name, and any other form never
// matches. Class names are compared after FoldClassName on both sides, titles exactly.
bool NameMatches(const std::string& wanted, const std::u16string& actual, bool foldCase) {
    if (wanted == "*") {
        return true;
    }
    if (wanted.empty() || wanted[0] != '=') {
        return false;
    }
    const std::u16string wanted16 = ToUtf16(std::string_view(wanted).substr(1));
    return foldCase ? FoldClassName(wanted16) == FoldClassName(actual) : wanted16 == actual;
}

std::string AnswerFind(const std::string& className, const std::string& title) {
    std::lock_guard lock(TheDesktop().mutex);
    // Returns the first match in topLevel order that is not being destroyed, or "0\n" when there
    // is none.
    for (Window* top : TheDesktop().topLevel) {
        if (!top->destroying && NameMatches(className, top->windowClass->name, true) &&
            NameMatches(title, top->text, false)) {
            return std::to_string(reinterpret_cast<std::uintptr_t>(top->handle)) + "\n";
        }
    }
    return "0\n";
}

std::string AnswerForeground(const std::string& handleText, const std::string& withOwned) {
    // The low bit is cleared because SetForegroundWindow reads it as the owned-windows flag. It is
    // set again only when withOwned is exactly "1".
    const std::uintptr_t value = ParseHandle(handleText) & ~static_cast<std::uintptr_t>(1);
    HWND hwnd = reinterpret_cast<HWND>(value);
    {
        std::lock_guard lock(TheDesktop().mutex);
        Window* window = FindWindowLocked(hwnd);
        if (!window || window->parent) {
            return "NO\n";
        }
    }
    HWND request = withOwned == "1" ? reinterpret_cast<HWND>(value | 1) : hwnd;
    // "OK" reports that RunOnWindowThread succeeded, not what SetForegroundWindow returned.
    return RunOnWindowThread(hwnd, [request] { SetForegroundWindow(request); }) ? "OK\n" : "NO\n";
}

// Atomic so the serving thread can read it without a lock. It is 0 until a window is published.
std::atomic<std::uintptr_t>& PublishedMainWindow() {
    static std::atomic<std::uintptr_t> window{0};
    return window;
}

// Requests are told apart by their first line and line count. Anything else gets "ERROR\n", which
// ParseHandle turns into 0 on the asking side.
std::string Answer(const std::string& request) {
    const auto lines = SplitLines(request);
    if (lines.size() == 1 && lines[0] == "MAIN") {
        return std::to_string(PublishedMainWindow().load()) + "\n";
    }
    if (lines.size() == 3 && lines[0] == "FIND") {
        return AnswerFind(lines[1], lines[2]);
    }
    if (lines.size() == 3 && lines[0] == "FOREGROUND") {
        return AnswerForeground(lines[1], lines[2]);
    }
    return "ERROR\n";
}

// One request and its answer over a fresh connection; empty when nobody (of this user)
// serves.
std::string Ask(const std::string& name, const std::string& request) {
    // If no process listens under the name, or the listener runs as another user, connect or the
    // check fails and the answer stays empty.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return {};
    }
    sockaddr_un address{};
    const socklen_t length = AbstractAddress(name, address);
    std::string answer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
        PeerIsSameUser(fd)) {
        LimitWaiting(fd);
        SendAll(fd, request);
        // Closing the write side marks the end of the request, so the server's ReadAll returns and
        // it can answer.
        shutdown(fd, SHUT_WR);
        answer = ReadAll(fd);
    }
    close(fd);
    return answer;
}

class Service {
  public:
    ~Service() { Stop(); }

    // Keeps the current server while the name still matches. Otherwise it stops the old one, for
    // example after the root changed, and tries to bind. Failing to bind leaves listenFd_ at -1,
    // so this process only asks.
    void Ensure() {
        const std::string name = InstanceServiceName();
        std::lock_guard lock(mutex_);
        if (listenFd_ >= 0 && name == name_) {
            return;
        }
        StopLocked();
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        const socklen_t length = AbstractAddress(name, address);
        if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(fd, 8) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
            if (fd >= 0) {
                close(fd);
            }
            return;  // another process serves this root
        }
        listenFd_ = fd;
        name_ = name;
        // The thread gets its descriptors by value instead of reading the members, which change
        // under mutex_.
        thread_ =
            std::thread([this, listenFd = fd, stopFd = stopPipe_[0]] { Serve(listenFd, stopFd); });
    }

    bool Serving() {
        std::lock_guard lock(mutex_);
        // Gives false when the root has changed since Ensure bound the socket.
        return listenFd_ >= 0 && name_ == InstanceServiceName();
    }

    HWND AddRemote(const std::string& name, std::uintptr_t remote) {
        // Takes the desktop mutex before its own. The same name and remote value always map to the
        // same local handle, so repeated lookups do not create new handles.
        std::lock_guard desktopLock(TheDesktop().mutex);
        std::lock_guard lock(mutex_);
        for (const auto& [local, target] : remotes_) {
            if (target.first == name && target.second == remote) {
                return local;
            }
        }
        HWND local = reinterpret_cast<HWND>(NewHandleValue());
        remotes_[local] = {name, remote};
        return local;
    }

    bool FindRemote(HWND local, std::pair<std::string, std::uintptr_t>& target) {
        std::lock_guard lock(mutex_);
        auto it = remotes_.find(local);
        if (it == remotes_.end()) {
            return false;
        }
        target = it->second;
        return true;
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        StopLocked();
    }

  private:
    // One client at a time, on this thread. poll waits without a limit and returns when the stop
    // pipe becomes readable or poll fails. A failed accept is skipped.
    static void Serve(int listenFd, int stopFd) {
        for (;;) {
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
                return;
            }
            const int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            LimitWaiting(client);
            if (PeerIsSameUser(client)) {
                SendAll(client, Answer(ReadAll(client)));
            }
            close(client);
        }
    }

    void StopLocked() {
        if (listenFd_ < 0) {
            return;
        }
        // The byte wakes poll. The thread is joined before the descriptors are closed, so it never
        // polls a closed descriptor. Clearing name_ makes the next Ensure bind again.
        [[maybe_unused]] const ssize_t woken = write(stopPipe_[1], "x", 1);
        thread_.join();
        close(listenFd_);
        close(stopPipe_[0]);
        close(stopPipe_[1]);
        listenFd_ = -1;
        name_.clear();
    }

    std::mutex mutex_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::string name_;
    std::thread thread_;
    // Maps a local handle to the service name and the handle value in the serving process.
    std::unordered_map<HWND, std::pair<std::string, std::uintptr_t>> remotes_;
};

Service& TheService() {
    static Service service;
    return service;
}

std::string NameLine(LPCWSTR name) {
    // A null name matches any window. Otherwise the name is sent as "=" plus UTF-8.
    return name ? "=" + ToUtf8(name) : std::string("*");
}

}  // namespace

void EnsureInstanceService() {
    TheService().Ensure();
}

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
    Service& service = TheService();
    // Ensure runs first: a process that is or has just become the server has nobody else to ask.
    service.Ensure();
    if (service.Serving()) {
        return nullptr;  // this process serves the root: there is nobody else to ask
    }
    const std::string name = InstanceServiceName();
    const std::string answer =
        Ask(name, "FIND\n" + NameLine(className) + "\n" + NameLine(windowName) + "\n");
    const std::uintptr_t remote = ParseHandle(answer);
    return remote ? service.AddRemote(name, remote) : nullptr;
}

void PublishMainWindow(HWND window) {
    PublishedMainWindow() = reinterpret_cast<std::uintptr_t>(window);
}

HWND FindRemoteMainWindow() {
    Service& service = TheService();
    // No Ensure here, so this only asks when this process is not already serving.
    if (service.Serving()) {
        return nullptr;
    }
    const std::string name = InstanceServiceName();
    const std::uintptr_t remote = ParseHandle(Ask(name, "MAIN\n"));
    return remote ? service.AddRemote(name, remote) : nullptr;
}

bool IsRemoteWindow(HWND hwnd) {
    std::pair<std::string, std::uintptr_t> target;
    return TheService().FindRemote(hwnd, target);
}

bool RequestRemoteForeground(HWND remote, bool withOwned) {
    std::pair<std::string, std::uintptr_t> target;
    // A handle that is not in the remote map gives false. Only the exact answer "OK\n" counts as
    // success.
    if (!TheService().FindRemote(remote, target)) {
        return false;
    }
    const std::string answer = Ask(target.first, "FOREGROUND\n" + std::to_string(target.second) +
                                                     "\n" + (withOwned ? "1" : "0") + "\n");
    return answer == "OK\n";
}

}  // namespace platform::user
