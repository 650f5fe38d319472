// The objects behind HINTERNET values. A handle is valid from its creation until
// InternetCloseHandle; a stale or foreign value is refused instead of followed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "inet/http_response_reader.h"
#include "inet/tcp_connection.h"
#include "platform/testing/internet_timeouts.h"
#include "win32/inet.h"

namespace platform::inet {

struct InternetObject {
    enum class Kind { Session, Connection, Request };
    explicit InternetObject(Kind k, Timeouts t) : kind(k), timeouts(t) {}
    virtual ~InternetObject() = default;
    Kind kind;
    Timeouts timeouts;  // copied to each child at its creation
};

struct Session : InternetObject {
    Session(std::string agentName)
        : InternetObject(Kind::Session, DefaultTimeouts()), agent(std::move(agentName)) {}
    std::string agent;
};

struct Connection : InternetObject {
    Connection(const Session& session, std::string hostName, std::uint16_t portNumber)
        : InternetObject(Kind::Connection, session.timeouts),
          agent(session.agent),
          host(std::move(hostName)),
          port(portNumber) {}
    std::string agent;
    std::string host;
    std::uint16_t port;
};

struct Request : InternetObject {
    Request(const Connection& connection, std::string methodName, std::string objectPath,
            std::string httpVersion, DWORD requestFlags)
        : InternetObject(Kind::Request, connection.timeouts),
          agent(connection.agent),
          host(connection.host),
          port(connection.port),
          method(std::move(methodName)),
          path(std::move(objectPath)),
          version(std::move(httpVersion)),
          flags(requestFlags) {}
    std::string agent;
    std::string host;
    std::uint16_t port;
    std::string method;
    std::string path;
    std::string version;
    DWORD flags;
    // Filled by HttpSendRequestW.
    std::optional<TcpConnection> socket;
    std::optional<HttpResponseReader> response;
};

HINTERNET RegisterHandle(std::shared_ptr<InternetObject> object);
// The live object of that kind, or null with the thread's last error set.
std::shared_ptr<InternetObject> FindHandle(HINTERNET handle, InternetObject::Kind kind);
// Any live object; null (and ERROR_INVALID_HANDLE) when the value is not a live handle.
std::shared_ptr<InternetObject> FindAnyHandle(HINTERNET handle);
bool UnregisterHandle(HINTERNET handle);

}  // namespace platform::inet
