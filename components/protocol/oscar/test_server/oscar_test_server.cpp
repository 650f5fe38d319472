/*
 * Runs a loopback OSCAR server on its own thread for tests. A single poll loop accepts
 * connections, decodes FLAP frames and answers them. The first connection handles login: a key
 * request, an MD5 password check, then a ticket carrying a cookie. The second connection arrives
 * with that cookie and handles service commands. All state lives in Impl behind one mutex: public
 * methods lock it to script the world (accounts, presence, kept messages, rate class, refusals) or
 * to read what the client did, and they wake the loop through an eventfd so queued output gets
 * written. Each loop pass bumps a change counter that WaitUntil waits on.
 */
#include "oscar_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "oscar/byte_writer.h"
#include "oscar/flap.h"
#include "oscar/md5.h"
#include "oscar/snac.h"
#include "server_packets.h"

namespace protocol::oscar::testing {

namespace {

// Appended after the password, or after its MD5, when the expected login hash is computed.
constexpr std::string_view kChallengeSuffix = "AOL Instant Messenger (SM)";
// Error code sent in LoginError when the hash does not match, which includes a login for an
// unknown account.
constexpr std::uint16_t kWrongPassword = 0x0005;
constexpr std::uint16_t kRateWarningCode = 2;

// Puts family in the high 16 bits and subtype in the low ones, so (0x01, 0x17) gives 0x00010017.
// Being constexpr, it can label switch cases as well as CommandLog entries.
constexpr std::uint32_t CommandKey(std::uint16_t family, std::uint16_t subtype) {
    return (std::uint32_t{family} << 16) | subtype;
}

// Monotonic milliseconds. Only differences between two readings are used, in the message rate
// average, so wall-clock jumps do not affect it.
std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// Writes each UTF-16 unit as two bytes, high byte first, so u'A' (0x0041) becomes 0x00 then 0x41.
// Surrogate pairs pass through as two separate units.
std::string Utf16ToUcs2Bytes(const std::u16string& text) {
    std::string bytes;
    for (const char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}

}  // namespace

class OscarTestServer::Impl {
  public:
    explicit Impl(std::uint16_t port) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        // Lets a restarted server bind the same port while earlier connections still linger in
        // TIME_WAIT.
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the OSCAR test server cannot listen on loopback");
        }
        port_ = ntohs(address.sin_port);
        wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // Run reads listener_, port_ and wake_, so the thread is started only after all three are
        // set.
        thread_ = std::thread([this] { Run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex_);
            // stopping_ is set under the lock and then the loop is woken, because a poll that is
            // already blocked would never see the flag. Run checks it at the top of each pass.
            stopping_ = true;
        }
        Wake();
        thread_.join();
        // Remaining connections are closed only after join, once the loop thread can no longer
        // touch their descriptors.
        for (auto& connection : connections_) {
            close(connection.fd);
        }
        close(listener_);
        close(wake_);
    }

    // One accepted socket. It starts as a login connection, and becomes a service connection
    // (service true) once it presents a known cookie. decoder gathers incoming bytes into frames,
    // and out holds the bytes queued to send.
    struct Connection {
        int fd = -1;
        FlapDecoder decoder;
        // This connection's FLAP sequence, incremented for each frame sent on it.
        std::uint16_t sequence = 0x1000;
        std::vector<std::uint8_t> out;
        bool service = false;
        bool signedOn = false;
        bool closing = false;  // closes once `out` is written
        std::string uin;
        // The challenge sent in the key reply, kept so the later login hash can be checked against
        // it.
        std::string key;
        // messageLevel and lastMessageMs hold this connection's moving average for the message
        // rate class. Both are reset whenever the client asks for rate info.
        std::uint64_t messageLevel = 0;
        std::uint64_t lastMessageMs = 0;
    };

    // Everything below is guarded by mutex_.
    mutable std::mutex mutex_;
    // Notified by Changed after every loop pass. changes_ counts those passes, so that WaitUntil
    // can tell that a new pass has happened.
    mutable std::condition_variable changed_;
    std::uint64_t changes_ = 0;
    bool stopping_ = false;

    // port_, listener_ and wake_ are set in the constructor before the thread starts and never
    // change after that, so Port reads port_ without the lock.
    std::uint16_t port_ = 0;
    int listener_ = -1;
    int wake_ = -1;
    std::vector<Connection> connections_;
    std::mt19937 random_{std::random_device{}()};

    std::map<std::string, TestAccount> accounts_;
    std::map<std::string, std::uint32_t> presence_;
    std::map<std::string, std::vector<KeptMessage>> kept_;
    // Maps each login ticket's cookie to its uin. A cookie is erased when it is used, so it signs
    // on only once.
    std::map<std::vector<std::uint8_t>, std::string> cookies_;
    std::set<std::string> echoes_;
    std::set<std::string> refusedRecipients_;
    TestRateClass messageRate_;
    // When set, every well-formed login request is refused with this code, whatever the password.
    std::optional<std::uint16_t> refusal_;
    // Items per roster part; SetRosterPartSize keeps this at least 1.
    std::size_t rosterPartSize_ = 200;
    // Silent suppresses answers to login and service commands, yet service commands are still
    // written to commandLog_.
    bool silent_ = false;

    // From here to digestedLogins_: records of what the client did, read through the public
    // getters.
    std::vector<SentMessage> received_;
    std::map<std::string, std::uint32_t> statusOf_;
    int logins_ = 0;
    int keepAlives_ = 0;
    int signOffs_ = 0;
    int rateViolations_ = 0;
    std::vector<std::uint32_t> commandLog_;
    // One entry per login request: true when the client sent the password's MD5 rather than the
    // password itself.
    std::vector<bool> digestedLogins_;

    std::thread thread_;

    // Adding 1 to the eventfd makes the loop's poll return; several wakes that arrive before it
    // reads merge into one.
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    }

    // Called with mutex_ held.
    void Changed() {
        ++changes_;
        changed_.notify_all();
    }

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Only queues the frame; the loop writes it when poll reports POLLOUT. Callers on other
    // threads therefore call Wake afterwards.
    void SendFrame(Connection& connection, FlapChannel channel, Bytes payload) {
        const auto frame = EncodeFlap(channel, connection.sequence++, payload);
        connection.out.insert(connection.out.end(), frame.begin(), frame.end());
    }

    // An answer to a request carries its request id; what the server says by itself, 0.
    void SendSnac(Connection& connection, const Command& command, std::uint16_t flags = 0,
                  std::uint32_t requestId = 0) {
        ByteWriter snac;
        snac.U16(command.family)
            .U16(command.subtype)
            .U16(flags)
            .U32(requestId)
            .Append(command.data);
        SendFrame(connection, FlapChannel::Data, snac.Data());
    }

    // Connections marked closing are skipped, so a message to a user who is signing off gets kept
    // offline instead.
    Connection* SignedOnConnection(const std::string& uin) {
        for (auto& connection : connections_) {
            if (connection.signedOn && !connection.closing && connection.uin == uin) {
                return &connection;
            }
        }
        return nullptr;
    }

    bool InRosterOf(const std::string& owner, const std::string& uin) const {
        const auto account = accounts_.find(owner);
        if (account == accounts_.end()) {
            return false;
        }
        for (const TestContact& contact : account->second.contacts) {
            if (contact.uin == uin) {
                return true;
            }
        }
        return false;
    }

    // Sends the uin's current state to every signed-on connection whose account lists that uin. It
    // is sent as online with its status, or as offline when presence_ has no entry for it.
    void NotifyPresence(const std::string& uin) {
        const auto status = presence_.find(uin);
        for (auto& connection : connections_) {
            if (connection.signedOn && InRosterOf(connection.uin, uin)) {
                SendSnac(connection, status == presence_.end() ? UserOffline(uin)
                                                               : UserOnline(uin, status->second));
            }
        }
    }

    // Locked means the caller holds mutex_. The message goes out at once if the recipient is
    // signed on; otherwise it is kept for the recipient's next offline-messages request.
    void DeliverLocked(const std::string& from, const std::string& to, std::uint16_t charset,
                       const std::string& bytes) {
        if (Connection* target = SignedOnConnection(to)) {
            SendSnac(*target, IncomingMessage(from, charset, AsBytes(bytes)));
        } else {
            kept_[to].push_back({from, bytes});
        }
    }

    // --- the loop ---------------------------------------------------------------------

    void Run() {
        while (true) {
            // The poll set is rebuilt on every pass from connections_, so connections added or
            // removed in the previous pass are seen. POLLOUT is asked for only on connections with
            // output queued.
            std::vector<pollfd> entries{{wake_, POLLIN, 0}, {listener_, POLLIN, 0}};
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    return;
                }
                for (const auto& connection : connections_) {
                    entries.push_back(
                        {connection.fd,
                         static_cast<short>(POLLIN | (connection.out.empty() ? 0 : POLLOUT)), 0});
                }
            }
            // poll runs without the lock, so public methods can queue work in the meantime and
            // then Wake the loop. An error such as EINTR just starts the next pass.
            if (poll(entries.data(), entries.size(), -1) <= 0) {
                continue;
            }
            std::lock_guard lock(mutex_);
            // Draining the eventfd resets it, so the next poll blocks again.
            if (entries[0].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto got = read(wake_, &count, sizeof count);
            }
            if (entries[1].revents & POLLIN) {
                Accept();
            }
            // Service looks each connection up by fd rather than by index, because Accept above
            // may have grown and reallocated connections_.
            for (std::size_t i = 2; i < entries.size(); ++i) {
                if (entries[i].revents != 0) {
                    Service(entries[i].fd, entries[i].revents);
                }
            }
            // Dropped connections (fd -1, already closed) are removed. Closing ones are closed and
            // removed only once their output is fully written, so a last frame such as a sign-off
            // still gets out.
            std::erase_if(connections_, [](const Connection& connection) {
                if (connection.fd < 0) {
                    return true;
                }
                if (connection.closing && connection.out.empty()) {
                    close(connection.fd);
                    return true;
                }
                return false;
            });
            // Counted on every pass, even one that was only a wake-up, so WaitUntil rechecks its
            // condition after any activity at all.
            Changed();
        }
    }

    void Accept() {
        // Non-blocking, so that a recv or send in Service never stalls the loop for the other
        // connections.
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        Connection connection;
        connection.fd = fd;
        connections_.push_back(std::move(connection));
        // Each new connection is greeted first with a sign-on frame whose payload is the 32-bit
        // value 1.
        SendFrame(connections_.back(), FlapChannel::SignOn, ByteWriter().U32(1).Data());
    }

    void Service(int fd, short revents) {
        Connection* connection = nullptr;
        // A linear search by fd. A connection dropped earlier has fd -1 and so is never matched.
        for (auto& candidate : connections_) {
            if (candidate.fd == fd) {
                connection = &candidate;
            }
        }
        if (connection == nullptr) {
            return;
        }
        if (revents & POLLIN) {
            // One recv per event; anything more stays readable for the next poll.
            std::uint8_t buffer[65536];
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            // Zero (the client closed) and any error both drop the connection.
            if (got <= 0) {
                Drop(*connection);
                return;
            }
            connection->decoder.Feed({buffer, static_cast<std::size_t>(got)});
            // Handles every whole frame received so far; a partial frame stays in the decoder
            // until the next read.
            while (auto frame = connection->decoder.Next()) {
                OnFrame(*connection, *frame);
            }
            // A stream the decoder cannot parse drops the connection, but only after any frames it
            // did yield have been handled.
            if (connection->decoder.Broken()) {
                Drop(*connection);
                return;
            }
        }
        // A partial send leaves the rest in out for the next POLLOUT.
        if ((revents & POLLOUT) && !connection->out.empty()) {
            const ssize_t sent =
                send(fd, connection->out.data(), connection->out.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                connection->out.erase(connection->out.begin(), connection->out.begin() + sent);
            }
        }
        // Checked last, so readable data and pending output each get one chance before the drop.
        if (revents & (POLLERR | POLLHUP)) {
            Drop(*connection);
        }
    }

    // The entry stays in connections_ until the loop's cleanup removes entries with fd -1.
    // signedOn is cleared at once, so SignedOn and deliveries stop seeing it.
    void Drop(Connection& connection) {
        close(connection.fd);
        connection.fd = -1;
        connection.signedOn = false;
    }

    void OnFrame(Connection& connection, const FlapFrame& frame) {
        switch (static_cast<FlapChannel>(frame.channel)) {
            case FlapChannel::SignOn:
                // A sign-on frame without a cookie leaves the connection as it is.
                if (auto cookie = ReadHelloCookie(frame.payload)) {
                    const auto owner = cookies_.find(*cookie);
                    // An unknown or already used cookie gets no answer, and the connection closes
                    // once its queue is written.
                    if (owner == cookies_.end()) {
                        connection.closing = true;
                        return;
                    }
                    connection.service = true;
                    connection.uin = owner->second;
                    // Erased so that the ticket works only once.
                    cookies_.erase(owner);
                    SendSnac(connection, ServerFamilies());
                }
                break;
            case FlapChannel::Data:
                // Data frames go to the login or the service handler depending on what the
                // connection has become; frames that do not parse are ignored.
                if (const auto snac = ParseSnac(frame.payload)) {
                    connection.service ? OnServiceSnac(connection, *snac)
                                       : OnAuthSnac(connection, *snac);
                }
                break;
            // The client's sign-off is counted. The connection stops counting as signed on and
            // closes after its output is written.
            case FlapChannel::SignOff:
                ++signOffs_;
                connection.closing = true;
                connection.signedOn = false;
                break;
            case FlapChannel::KeepAlive:
                ++keepAlives_;
                break;
            default:
                break;
        }
    }

    void OnAuthSnac(Connection& connection, const Snac& snac) {
        if (silent_) {
            return;
        }
        // A key request records the uin and sends a fresh random key, which the login hash must
        // then include.
        if (snac.family == 0x17 && snac.subtype == 0x06) {
            const auto request = ReadKeyRequest(snac.data);
            if (!request) {
                return;
            }
            connection.uin = request->uin;
            // random_ yields a 32-bit number, which is sent as its decimal text.
            connection.key = std::to_string(random_());
            SendSnac(connection, KeyReply(connection.key));
        } else if (snac.family == 0x17 && snac.subtype == 0x02) {
            const auto request = ReadLoginRequest(snac.data);
            if (!request) {
                return;
            }
            // Counted and recorded even when the login is then refused.
            ++logins_;
            digestedLogins_.push_back(request->digestedPassword);
            // A set refusal takes priority over the password check, so tests can force any error
            // code.
            if (refusal_) {
                SendSnac(connection, LoginError(request->uin, *refusal_));
            } else if (!PasswordMatches(connection.key, *request)) {
                SendSnac(connection, LoginError(request->uin, kWrongPassword));
            } else {
                // 32 random bytes, redeemed later by the sign-on frame of the next connection.
                std::vector<std::uint8_t> cookie(32);
                for (auto& byte : cookie) {
                    byte = static_cast<std::uint8_t>(random_());
                }
                cookies_[cookie] = request->uin;
                SendSnac(connection, LoginTicket(request->uin, Address(), cookie));
                // As servers do: the ticket, then a sign-off frame, often in one read.
                SendFrame(connection, FlapChannel::SignOff, {});
            }
            // Any parsed login request, accepted or not, ends the login connection once its queued
            // frames are sent.
            connection.closing = true;
        }
    }

    // Recomputes the hash the client should have sent: MD5 over the key, then the password or the
    // password's MD5, then kChallengeSuffix. An unknown uin never matches.
    bool PasswordMatches(const std::string& key, const LoginRequestFields& request) const {
        const auto account = accounts_.find(request.uin);
        if (account == accounts_.end()) {
            return false;
        }
        // Both answer forms, as servers take them: over the password or over its MD5.
        const std::string& password = account->second.password;
        Md5 hash;
        hash.Update(AsBytes(key));
        if (request.digestedPassword) {
            hash.Update(Md5Of(AsBytes(password)));
        } else {
            hash.Update(AsBytes(password));
        }
        const Md5Digest expected = hash.Update(AsBytes(kChallengeSuffix)).Finish();
        return request.hash == std::vector<std::uint8_t>(expected.begin(), expected.end());
    }

    void OnServiceSnac(Connection& connection, const Snac& snac) {
        // Logged before the silent check, so tests can see what the client asked even when nothing
        // answers.
        commandLog_.push_back(CommandKey(snac.family, snac.subtype));
        if (silent_) {
            return;
        }
        switch (CommandKey(snac.family, snac.subtype)) {
            case CommandKey(0x01, 0x17):
                SendSnac(connection, VersionsReply(snac.data));
                break;
            // Asking for rate info also sets the connection's average to the maximum level and
            // starts its clock from now.
            case CommandKey(0x01, 0x06):
                SendSnac(connection, RateInfoReply(messageRate_));
                connection.messageLevel = messageRate_.maxLevel;
                connection.lastMessageMs = NowMs();
                break;
            case CommandKey(0x01, 0x0E):
                SendSnac(connection, SelfInfo(connection.uin));
                break;
            case CommandKey(0x13, 0x02):
            case CommandKey(0x02, 0x02):
            case CommandKey(0x03, 0x02):
            case CommandKey(0x04, 0x04):
            case CommandKey(0x09, 0x02):
                // Each of these gets an empty answer with the next subtype: for example, (0x02,
                // 0x02) is answered by (0x02, 0x03).
                SendSnac(connection, EmptyReply(snac.family, snac.subtype + 1));
                break;
            // The roster goes out in parts of rosterPartSize_ items, each carrying the flags
            // RosterParts chose. A uin with no account gets the roster of an empty account.
            case CommandKey(0x13, 0x05): {
                const auto account = accounts_.find(connection.uin);
                for (const auto& part :
                     RosterParts(account != accounts_.end() ? account->second : TestAccount{},
                                 rosterPartSize_)) {
                    SendSnac(connection, part.command, part.flags);
                }
                break;
            }
            case CommandKey(0x01, 0x1E):
                // Only stored for StatusOf; contacts are not notified of it.
                if (const auto status = ReadStatus(snac.data)) {
                    statusOf_[connection.uin] = *status;
                }
                break;
            case CommandKey(0x01, 0x02):
                OnClientReady(connection);
                break;
            case CommandKey(0x04, 0x06):
                OnMessage(connection, snac.data, snac.requestId);
                break;
            case CommandKey(0x15, 0x02):
                OnIcqRequest(connection, snac.data);
                break;
            default:
                break;
        }
    }

    // The connection counts as signed on only from here, not from its cookie; from now on
    // SignedOn, deliveries and presence notices reach it. Contacts with an entry in presence_ are
    // reported as online, and others get no notice at all.
    void OnClientReady(Connection& connection) {
        connection.signedOn = true;
        const auto account = accounts_.find(connection.uin);
        if (account == accounts_.end()) {
            return;
        }
        for (const TestContact& contact : account->second.contacts) {
            if (const auto status = presence_.find(contact.uin); status != presence_.end()) {
                SendSnac(connection, UserOnline(contact.uin, status->second));
            }
        }
    }

    void OnMessage(Connection& connection, Bytes data, std::uint32_t requestId) {
        // The message class's moving average, as a server keeps it.
        const std::uint64_t now = NowMs();
        const std::uint64_t window = messageRate_.window;
        // Each message pulls the level toward the gap since the previous one: new =
        // (old*(window-1) + gap)/window, capped at maxLevel. For example, window 10, level 5000
        // and a gap of 500 ms give (45000+500)/10 = 4550.
        connection.messageLevel = std::min<std::uint64_t>(
            (connection.messageLevel * (window - 1) + (now - connection.lastMessageMs)) / window,
            messageRate_.maxLevel);
        connection.lastMessageMs = now;
        // Below limitLevel the message is counted and dropped with no answer. Below alertLevel it
        // is still handled, but a rate warning is sent first.
        if (connection.messageLevel < messageRate_.limitLevel) {
            ++rateViolations_;
            return;  // dropped, as a real server does
        }
        if (connection.messageLevel < messageRate_.alertLevel) {
            SendSnac(connection, RateWarning(kRateWarningCode, messageRate_,
                                             static_cast<std::uint32_t>(connection.messageLevel)));
        }
        // The rate check comes before parsing, so even a malformed message moves the average.
        auto sent = ReadSentMessage(data);
        if (!sent) {
            return;
        }
        auto& [message, cookie] = *sent;
        message.from = connection.uin;
        // A refused recipient triggers an error answer carrying the message's request id, and the
        // message is not recorded.
        if (refusedRecipients_.contains(message.to)) {
            SendSnac(connection, MessageError(kRecipientNotLoggedOn), 0, requestId);
            return;
        }
        // Recorded before delivery, for ReceivedMessages.
        received_.push_back(message);
        if (message.askedForAck) {
            SendSnac(connection, MessageAck(cookie, message.to));
        }
        // The text is held as UTF-16. Charset 0x0002 sends two bytes per unit, and any other
        // charset keeps only the low byte of each unit.
        const std::string bytes = message.charset == 0x0002
                                      ? Utf16ToUcs2Bytes(message.text)
                                      : std::string(message.text.begin(), message.text.end());
        // An echo contact sends the same text back to the sender as if it came from itself.
        // Otherwise the message goes to an online recipient, or is kept offline only when the
        // client asked for storing.
        if (echoes_.contains(message.to)) {
            DeliverLocked(message.to, message.from, message.charset, bytes);
        } else if (SignedOnConnection(message.to) || message.storeIfOffline) {
            DeliverLocked(message.from, message.to, message.charset, bytes);
        }
    }

    void OnIcqRequest(Connection& connection, Bytes data) {
        const auto request = ReadIcqRequest(data);
        if (!request) {
            return;
        }
        // Type 0x003C sends every kept message and then a done marker, without clearing them; type
        // 0x003E clears them.
        if (request->type == 0x003C) {
            for (const KeptMessage& kept : kept_[connection.uin]) {
                const auto message = OfflineMessage(connection.uin, request->sequence, kept);
                SendSnac(connection, message.command, message.flags);
            }
            SendSnac(connection, OfflineDone(connection.uin, request->sequence));
        } else if (request->type == 0x003E) {
            kept_.erase(connection.uin);
        }
    }
};

OscarTestServer::OscarTestServer(std::uint16_t port) : impl_(std::make_unique<Impl>(port)) {}
OscarTestServer::~OscarTestServer() = default;

// Read without the lock, since port_ is set before the thread starts and never changes.
std::uint16_t OscarTestServer::Port() const {
    return impl_->port_;
}

std::string OscarTestServer::Address() const {
    return impl_->Address();
}

void OscarTestServer::AddAccount(TestAccount account) {
    std::lock_guard lock(impl_->mutex_);
    impl_->accounts_[account.uin] = std::move(account);
}

// Takes effect at once for signed-on contacts through NotifyPresence; Wake gets the queued notices
// written.
void OscarTestServer::SetPresence(const std::string& uin, std::optional<std::uint32_t> status) {
    {
        std::lock_guard lock(impl_->mutex_);
        if (status) {
            impl_->presence_[uin] = *status;
        } else {
            impl_->presence_.erase(uin);
        }
        impl_->NotifyPresence(uin);
    }
    impl_->Wake();
}

// A message sent by the server: it goes out now if the recipient is signed on, and is kept offline
// otherwise.
void OscarTestServer::Deliver(const std::string& from, const std::string& to, std::uint16_t charset,
                              const std::string& bytes) {
    {
        std::lock_guard lock(impl_->mutex_);
        impl_->DeliverLocked(from, to, charset, bytes);
    }
    impl_->Wake();
}

// Only stored for the recipient's next offline-messages request. Nothing is sent now, so no Wake
// is needed.
void OscarTestServer::KeepOfflineMessage(const std::string& to, KeptMessage message) {
    std::lock_guard lock(impl_->mutex_);
    impl_->kept_[to].push_back(std::move(message));
}

void OscarTestServer::SetEcho(const std::string& uin) {
    std::lock_guard lock(impl_->mutex_);
    impl_->echoes_.insert(uin);
}

// From now on, messages to this uin are answered with kRecipientNotLoggedOn.
void OscarTestServer::RefuseMessagesTo(const std::string& uin) {
    std::lock_guard lock(impl_->mutex_);
    impl_->refusedRecipients_.insert(uin);
}

// New limits apply to the very next message's checks; each connection's level is reset to maxLevel
// only at its next rate info request.
void OscarTestServer::SetMessageRateClass(TestRateClass rate) {
    std::lock_guard lock(impl_->mutex_);
    impl_->messageRate_ = rate;
}

void OscarTestServer::RefuseLogins(std::optional<std::uint16_t> errorCode) {
    std::lock_guard lock(impl_->mutex_);
    impl_->refusal_ = errorCode;
}

void OscarTestServer::SetRosterPartSize(std::size_t items) {
    std::lock_guard lock(impl_->mutex_);
    // Clamped, so that 0 still gives one item per part.
    impl_->rosterPartSize_ = std::max<std::size_t>(1, items);
}

void OscarTestServer::SetSilent(bool silent) {
    std::lock_guard lock(impl_->mutex_);
    impl_->silent_ = silent;
}

void OscarTestServer::DropConnections() {
    {
        std::lock_guard lock(impl_->mutex_);
        for (auto& connection : impl_->connections_) {
            // shutdown rather than close: the loop sees the hang-up or a zero read and drops the
            // connection itself, so it never polls a closed descriptor.
            shutdown(connection.fd, SHUT_RDWR);
        }
    }
    impl_->Wake();
}

void OscarTestServer::SignOffForLoginElsewhere() {
    {
        std::lock_guard lock(impl_->mutex_);
        for (auto& connection : impl_->connections_) {
            if (connection.signedOn) {
                // Each signed-on client gets a sign-off frame holding TLV (9, 1), and its
                // connection closes once that frame is written.
                impl_->SendFrame(connection, FlapChannel::SignOff,
                                 ByteWriter().TlvU16(9, 1).Take());
                connection.closing = true;
            }
        }
    }
    impl_->Wake();
}

void OscarTestServer::SendGarbage() {
    {
        std::lock_guard lock(impl_->mutex_);
        for (auto& connection : impl_->connections_) {
            if (connection.signedOn) {
                // Bytes that do not form a FLAP frame, for testing how the client deals with a
                // broken stream.
                const std::string junk = "GET / HTTP/1.0\r\n\r\n";
                connection.out.insert(connection.out.end(), junk.begin(), junk.end());
            }
        }
    }
    impl_->Wake();
}

// This and the getters below copy under the lock, so each result is a snapshot.
std::vector<SentMessage> OscarTestServer::ReceivedMessages() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->received_;
}

bool OscarTestServer::SignedOn(const std::string& uin) const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->SignedOnConnection(uin) != nullptr;
}

std::optional<std::uint32_t> OscarTestServer::StatusOf(const std::string& uin) const {
    std::lock_guard lock(impl_->mutex_);
    const auto status = impl_->statusOf_.find(uin);
    return status == impl_->statusOf_.end() ? std::nullopt : std::optional(status->second);
}

int OscarTestServer::Logins() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->logins_;
}

int OscarTestServer::KeepAlives() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->keepAlives_;
}

int OscarTestServer::SignOffFrames() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->signOffs_;
}

int OscarTestServer::RateViolations() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->rateViolations_;
}

std::vector<std::uint32_t> OscarTestServer::CommandLog() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->commandLog_;
}

std::vector<bool> OscarTestServer::LoginsWithDigestedPassword() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->digestedLogins_;
}

bool OscarTestServer::WaitUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // changes_ is read before the condition is tested, so a loop pass that ends between the
        // test and the wait still ends the wait instead of being missed. At the deadline, the
        // condition is tested one last time.
        std::uint64_t seen = 0;
        {
            std::lock_guard lock(impl_->mutex_);
            seen = impl_->changes_;
        }
        // condition runs outside the lock, because the getters it may call lock mutex_ themselves,
        // and std::mutex is not recursive.
        if (condition()) {
            return true;
        }
        std::unique_lock lock(impl_->mutex_);
        if (!impl_->changed_.wait_until(lock, deadline, [&] { return impl_->changes_ != seen; })) {
            lock.unlock();
            return condition();
        }
    }
}

}  // namespace protocol::oscar::testing
