// The OSCAR network behind the protocol library: one thread that owns the session and its
// connection, waiting on the socket, on a wake-up for the library's requests and on the
// session's next deadline. It runs in real time, as the server does.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Network.h"
#include "oscar/oscar_session.h"
#include "oscar/tcp_stream.h"

namespace protocol::oscar {

class OscarNetwork : public Network, private SessionHost {
  public:
    // The authorization server of the account.
    OscarNetwork(std::string host, std::uint16_t port);
    // Signs off a session that is still on, then stops the thread.
    ~OscarNetwork() override;

    void SetEventSink(EventSink sink) override;
    void Connect(const Account& account, const PasswordDigest& password,
                 ContactStatus status) override;
    void Disconnect() override;
    void SetStatus(ContactStatus status) override;
    void SendTextMessage(std::uint64_t id, const std::u16string& uin,
                         const std::u16string& text) override;
    void SendAutomaticAnswer(MessageId id, const std::u16string& uin,
                             const std::u16string& text) override;
    void SetAwayText(const std::u16string& text) override;
    void SendTyping(const std::u16string& uin, TypingState state) override;
    void RequestAwayText(const std::u16string& uin) override;
    void RequestDetails(const std::u16string& uin) override;
    void StoreOwnDetails(const UserDetails& details) override;
    void AddContact(const NewContact& contact) override;
    void RemoveContact(const std::u16string& uin) override;
    void SetContactName(const std::u16string& uin, const std::u16string& name) override;
    void MoveContact(const std::u16string& uin, const std::u16string& group) override;
    void CreateGroup(const std::u16string& name) override;
    void RenameGroup(const std::u16string& name, const std::u16string& newName) override;
    void RemoveGroup(const std::u16string& name) override;
    void AnswerAuthorisation(const std::u16string& uin, bool grant,
                             const std::u16string& reason) override;
    void SetPrivacy(const PrivacyEntry& entry, bool listed) override;

  private:
    using Task = std::function<void(std::uint64_t nowMs)>;

    void Post(Task task);
    void Run();
    void WaitOnce();
    void HandleStream(short revents, std::uint64_t nowMs);

    // SessionHost, on the thread only.
    void Open(const std::string& host, std::uint16_t port) override;
    void Write(std::vector<std::uint8_t> bytes) override;
    void Close() override;
    void Report(NetworkEvent event) override;

    // Thread-shared.
    std::mutex mutex_;
    std::vector<Task> tasks_;
    bool stopping_ = false;
    WakeSignal wake_;

    // The thread's own.
    EventSink sink_;
    OscarSession session_;
    std::unique_ptr<TcpStream> stream_;
    // Counts the connections opened and closed, so the outcome of one that the session
    // has closed meanwhile is not taken for the next.
    std::uint64_t streamGeneration_ = 0;
    std::vector<std::uint8_t> received_;

    // Declared last: starts once everything above is ready.
    std::thread thread_;
};

}  // namespace protocol::oscar
