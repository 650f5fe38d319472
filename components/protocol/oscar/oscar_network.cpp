/*
 * Runs a session on its own thread. Each public call captures its arguments by value in a task and
 * posts it. Run, on the worker thread, executes the tasks and then waits for the stream, a wake-up
 * or the session's next deadline. mutex_ guards only tasks_ and stopping_, and the session is
 * built with a reference to this object. Open, Write, Close and Report work on stream_ and sink_
 * without locking, and streamGeneration_ rises each time the stream is replaced or closed.
 */
#include "oscar/oscar_network.h"

#include <algorithm>
#include <chrono>

#include "platform/utf.h"

namespace protocol::oscar {

namespace {

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

OscarNetwork::OscarNetwork(std::string host, std::uint16_t port)
    : session_(*this, std::move(host), port), thread_([this] { Run(); }) {}

OscarNetwork::~OscarNetwork() {
    // A session still signed on signs off before the thread ends.
    Disconnect();
    {
        // Disconnect is posted before stopping_ is set, so at the latest it runs in the last
        // batch.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.Wake();
    thread_.join();
}

void OscarNetwork::Post(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.Wake();
}

void OscarNetwork::SetEventSink(EventSink sink) {
    // The sink is also set through the queue, so it changes in order with the other tasks rather
    // than from the caller's thread.
    Post([this, sink = std::move(sink)](std::uint64_t) { sink_ = sink; });
}

void OscarNetwork::Connect(const Account& account, const PasswordDigest& password,
                           ContactStatus status) {
    // The UIN is converted to UTF-8 on the caller's thread, and the digest and status are copied
    // into the task.
    Post([this, uin = platform::ToUtf8(account.uin), password, status](std::uint64_t nowMs) {
        session_.Connect(uin, password, status, nowMs);
    });
}

void OscarNetwork::Disconnect() {
    Post([this](std::uint64_t nowMs) { session_.Disconnect(nowMs); });
}

void OscarNetwork::SetStatus(ContactStatus status) {
    Post([this, status](std::uint64_t nowMs) { session_.SetStatus(status, nowMs); });
}

void OscarNetwork::SendTextMessage(std::uint64_t id, const std::u16string& uin,
                                   const std::u16string& text) {
    Post([this, id, uin = platform::ToUtf8(uin), text](std::uint64_t nowMs) {
        session_.SendMessage(id, uin, text, nowMs);
    });
}

void OscarNetwork::SendAutomaticAnswer(MessageId id, const std::u16string& uin,
                                       const std::u16string& text) {
    Post([this, id, uin = platform::ToUtf8(uin), text](std::uint64_t nowMs) {
        session_.SendMessage(id, uin, text, nowMs, MessageKind::Automatic);
    });
}

void OscarNetwork::SetAwayText(const std::u16string& text) {
    Post([this, text](std::uint64_t nowMs) { session_.SetAwayText(text, nowMs); });
}

void OscarNetwork::SendTyping(const std::u16string& uin, TypingState state) {
    Post([this, uin = platform::ToUtf8(uin), state](std::uint64_t nowMs) {
        session_.SendTyping(uin, state, nowMs);
    });
}

void OscarNetwork::RequestAwayText(const std::u16string& uin) {
    Post([this, uin = platform::ToUtf8(uin)](std::uint64_t nowMs) {
        session_.RequestAwayText(uin, nowMs);
    });
}

void OscarNetwork::RequestDetails(const std::u16string& uin) {
    Post([this, uin = platform::ToUtf8(uin)](std::uint64_t nowMs) {
        session_.RequestDetails(uin, nowMs);
    });
}

void OscarNetwork::StoreOwnDetails(const UserDetails& details) {
    Post([this, details](std::uint64_t nowMs) { session_.StoreOwnDetails(details, nowMs); });
}

void OscarNetwork::AddContact(const NewContact& contact) {
    Post([this, contact](std::uint64_t nowMs) { session_.AddContact(contact, nowMs); });
}

void OscarNetwork::RemoveContact(const std::u16string& uin) {
    Post([this, uin](std::uint64_t nowMs) { session_.RemoveContact(uin, nowMs); });
}

void OscarNetwork::SetContactName(const std::u16string& uin, const std::u16string& name) {
    Post([this, uin, name](std::uint64_t nowMs) { session_.SetContactName(uin, name, nowMs); });
}

void OscarNetwork::MoveContact(const std::u16string& uin, const std::u16string& group) {
    Post([this, uin, group](std::uint64_t nowMs) { session_.MoveContact(uin, group, nowMs); });
}

void OscarNetwork::CreateGroup(const std::u16string& name) {
    Post([this, name](std::uint64_t nowMs) { session_.CreateGroup(name, nowMs); });
}

void OscarNetwork::RenameGroup(const std::u16string& name, const std::u16string& newName) {
    Post(
        [this, name, newName](std::uint64_t nowMs) { session_.RenameGroup(name, newName, nowMs); });
}

void OscarNetwork::RemoveGroup(const std::u16string& name) {
    Post([this, name](std::uint64_t nowMs) { session_.RemoveGroup(name, nowMs); });
}

void OscarNetwork::SetPrivacy(const PrivacyEntry& entry, bool listed) {
    Post([this, entry, listed](std::uint64_t nowMs) { session_.SetPrivacy(entry, listed, nowMs); });
}

void OscarNetwork::AnswerAuthorisation(const std::u16string& uin, bool grant,
                                       const std::u16string& reason) {
    Post([this, uin = platform::ToUtf8(uin), grant, reason](std::uint64_t nowMs) {
        session_.AnswerAuthorisation(uin, grant, reason, nowMs);
    });
}

void OscarNetwork::Run() {
    while (true) {
        std::vector<Task> tasks;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            // stopping_ is read under the same lock as the swap, so every task posted before it
            // was set still runs before Run returns.
            stopping = stopping_;
            tasks.swap(tasks_);
        }
        for (Task& task : tasks) {
            // Each task gets the time at which it starts, not the time of its batch.
            task(NowMs());
        }
        if (stopping) {
            return;
        }
        WaitOnce();
    }
}

void OscarNetwork::WaitOnce() {
    std::uint64_t nowMs = NowMs();
    // A connection that failed as it was opened is reported here, outside the session.
    if (stream_ && stream_->Closed()) {
        stream_.reset();
        session_.OnConnectionLost(nowMs);
    }
    int timeout = -1;
    if (const auto deadline = session_.NextDeadline()) {
        // The wait is capped at kKeepAliveMs and is 0 for a deadline already past. With a deadline
        // 300 ms ahead and a larger cap, it is 300. Without a deadline it stays -1.
        timeout = static_cast<int>(
            std::min<std::uint64_t>(*deadline > nowMs ? *deadline - nowMs : 0, kKeepAliveMs));
    }
    const short streamEvents = WaitForActivity(wake_, stream_.get(), timeout);
    // The time is read again after the wait, and the timer fires only if the deadline has passed
    // by then.
    nowMs = NowMs();
    if (stream_ && streamEvents != 0) {
        HandleStream(streamEvents, nowMs);
    }
    if (const auto deadline = session_.NextDeadline(); deadline && *deadline <= nowMs) {
        session_.OnTimer(nowMs);
    }
}

void OscarNetwork::HandleStream(short revents, std::uint64_t nowMs) {
    // received_ is reused across reads and cleared first, so the session sees only this read's
    // bytes.
    received_.clear();
    const std::uint64_t generation = streamGeneration_;
    const TcpStream::Event event = stream_->Handle(revents, received_);
    if (!received_.empty()) {
        session_.OnBytes(received_, nowMs);
    }
    // The session may have closed or replaced the connection while it read.
    if (!stream_ || generation != streamGeneration_) {
        return;
    }
    if (event == TcpStream::Event::Connected) {
        session_.OnConnected(nowMs);
    } else if (event == TcpStream::Event::Closed) {
        // The stream is released before the session is told, so stream_ is already empty during
        // OnConnectionLost.
        stream_.reset();
        session_.OnConnectionLost(nowMs);
    }
}

void OscarNetwork::Open(const std::string& host, std::uint16_t port) {
    // Any previous stream is flushed and dropped first, and the generation rises again for the new
    // one.
    Close();
    ++streamGeneration_;
    stream_ = std::make_unique<TcpStream>(host, port);
}

void OscarNetwork::Write(std::vector<std::uint8_t> bytes) {
    // Bytes written while no stream is open are dropped.
    if (stream_) {
        stream_->Write(bytes);
    }
}

void OscarNetwork::Close() {
    if (stream_) {
        // A sign-off frame just written should still reach the server.
        stream_->FlushNow();
        stream_.reset();
        // The generation rises only when a stream existed, so a second Close in a row leaves it
        // unchanged.
        ++streamGeneration_;
    }
}

void OscarNetwork::Report(NetworkEvent event) {
    // Events reported before a sink is set are dropped.
    if (sink_) {
        sink_(std::move(event));
    }
}

}  // namespace protocol::oscar
