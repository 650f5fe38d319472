// The Win32 Internet client calls over the handle objects, the TCP connection and the
// response reader.
#include <algorithm>
#include <cstring>
#include <string>

#include "inet/http_request_text.h"
#include "inet/internet_handles.h"
#include "platform/utf.h"
#include "win32/inet.h"
#include "win32/kernel.h"

using platform::inet::Connection;
using platform::inet::DeadlineAfter;
using platform::inet::FindHandle;
using platform::inet::HttpResponseReader;
using platform::inet::InternetObject;
using platform::inet::RegisterHandle;
using platform::inet::Request;
using platform::inet::Session;

namespace {

// Upper bound on the bytes asked of the socket per receive; a longer response arrives over several
// ReceiveMore calls.
constexpr std::size_t kReceiveChunk = 4096;

// A null argument becomes an empty string, so optional arguments such as the agent or version need
// no separate check.
std::string Narrow(LPCWSTR text) {
    return text ? platform::ToUtf8(text) : std::string();
}

// A null result means the handle is unknown or not a request; callers then return FALSE at once.
std::shared_ptr<Request> FindRequest(HINTERNET handle) {
    return std::static_pointer_cast<Request>(FindHandle(handle, InternetObject::Kind::Request));
}

// Sets the thread's last error and returns FALSE, so each failure path is a single return.
BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Receives once into the response reader; false with the error set on failure.
bool ReceiveMore(Request& request, platform::inet::Deadline deadline) {
    std::string bytes;
    DWORD error = 0;
    if (!request.socket->Receive(bytes, kReceiveChunk, deadline, error)) {
        SetLastError(error);
        return false;
    }
    // A receive that succeeds with no bytes is passed to the reader as the end of the stream, not
    // as empty data.
    if (bytes.empty()) {
        request.response->FeedEnd();
    } else {
        request.response->Feed(bytes);
    }
    return true;
}

// False in any state other than Body, including Headers, so the read loops stop receiving once the
// reader has left the body.
bool BodyMayGrow(const Request& request) {
    return request.response->GetState() == HttpResponseReader::State::Body;
}

}  // namespace

HINTERNET InternetOpenW(LPCWSTR lpszAgent, DWORD dwAccessType, LPCWSTR lpszProxy,
                        LPCWSTR /*lpszProxyBypass*/, DWORD /*dwFlags*/) {
    // Only direct connections: there is no proxy configuration on the device.
    if ((dwAccessType != INTERNET_OPEN_TYPE_DIRECT &&
         dwAccessType != INTERNET_OPEN_TYPE_PRECONFIG) ||
        (lpszProxy && *lpszProxy)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return RegisterHandle(std::make_shared<Session>(Narrow(lpszAgent)));
}

HINTERNET InternetConnectW(HINTERNET hInternet, LPCWSTR lpszServerName, INTERNET_PORT nServerPort,
                           LPCWSTR /*lpszUserName*/, LPCWSTR /*lpszPassword*/, DWORD dwService,
                           DWORD /*dwFlags*/, DWORD_PTR /*dwContext*/) {
    const auto session =
        std::static_pointer_cast<Session>(FindHandle(hInternet, InternetObject::Kind::Session));
    if (!session) {
        return nullptr;
    }
    if (dwService != INTERNET_SERVICE_HTTP || !lpszServerName || !*lpszServerName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A port of INTERNET_INVALID_PORT_NUMBER (0) becomes the default HTTP port 80; 8080 stays
    // 8080.
    const INTERNET_PORT port =
        nServerPort == INTERNET_INVALID_PORT_NUMBER ? INTERNET_DEFAULT_HTTP_PORT : nServerPort;
    return RegisterHandle(std::make_shared<Connection>(*session, Narrow(lpszServerName), port));
}

HINTERNET HttpOpenRequestW(HINTERNET hConnect, LPCWSTR lpszVerb, LPCWSTR lpszObjectName,
                           LPCWSTR lpszVersion, LPCWSTR /*lpszReferrer*/,
                           LPCWSTR* /*lplpszAcceptTypes*/, DWORD dwFlags, DWORD_PTR /*dwContext*/) {
    const auto connection = std::static_pointer_cast<Connection>(
        FindHandle(hConnect, InternetObject::Kind::Connection));
    if (!connection) {
        return nullptr;
    }
    // Nothing is sent here. The request only records the verb, path, version and flags, and the
    // connection is made by HttpSendRequestW.
    return RegisterHandle(std::make_shared<Request>(
        *connection, Narrow(lpszVerb), Narrow(lpszObjectName), Narrow(lpszVersion), dwFlags));
}

BOOL HttpSendRequestW(HINTERNET hRequest, LPCWSTR lpszHeaders, DWORD dwHeadersLength,
                      LPVOID lpOptional, DWORD dwOptionalLength) {
    const auto request = FindRequest(hRequest);
    if (!request) {
        return FALSE;
    }
    std::u16string headers;
    if (lpszHeaders) {
        // A length of 0xFFFFFFFF means the headers are NUL-terminated; any other length counts
        // UTF-16 characters.
        headers = dwHeadersLength == 0xFFFFFFFF ? std::u16string(lpszHeaders)
                                                : std::u16string(lpszHeaders, dwHeadersLength);
    }
    platform::inet::HttpRequestParts parts;
    parts.method = request->method;
    parts.path = request->path;
    parts.version = request->version;
    parts.host = request->host;
    parts.port = request->port;
    parts.agent = request->agent;
    parts.pragmaNoCache = (request->flags & INTERNET_FLAG_PRAGMA_NOCACHE) != 0;
    parts.extraHeaders = platform::ToUtf8(headers);
    // A body length given without a body pointer is dropped, so a null lpOptional always sends no
    // body.
    parts.bodyLength = lpOptional ? dwOptionalLength : 0;
    auto text = platform::inet::BuildHttpRequest(parts);
    if (!text) {
        // BuildHttpRequest gives no text when the parts cannot form a request; that is reported as
        // an invalid URL.
        return Fail(ERROR_INTERNET_INVALID_URL);
    }
    // The body follows the request text in the same buffer, so one SendAll sends both.
    text->append(static_cast<const char*>(lpOptional), parts.bodyLength);

    // A request sent again starts over on a new connection.
    request->socket.reset();
    request->response.reset();
    DWORD error = 0;
    // Each phase has its own deadline. Receiving the headers shares one receiveMs deadline across
    // every chunk, so the whole wait is bounded, not each chunk.
    auto socket = platform::inet::TcpConnection::Connect(
        request->host, request->port, DeadlineAfter(request->timeouts.connectMs), error);
    if (!socket) {
        return Fail(error);
    }
    if (!socket->SendAll(*text, DeadlineAfter(request->timeouts.sendMs), error)) {
        return Fail(error);
    }
    // The socket and a fresh reader are stored only after the whole request was sent.
    request->socket = std::move(socket);
    request->response.emplace();
    const auto deadline = DeadlineAfter(request->timeouts.receiveMs);
    // Body bytes that arrive in the same chunk as the headers stay buffered in the reader for
    // InternetReadFile.
    while (request->response->GetState() == HttpResponseReader::State::Headers) {
        if (!ReceiveMore(*request, deadline)) {
            // ReceiveMore has already set the error; clearing both leaves the handle as if nothing
            // had been sent.
            request->socket.reset();
            request->response.reset();
            return FALSE;
        }
    }
    // Leaving the header state does not by itself mean the headers were complete, so that is
    // checked separately.
    if (!request->response->HeadersComplete()) {
        request->socket.reset();
        request->response.reset();
        return Fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    }
    return TRUE;
}

BOOL HttpQueryInfoW(HINTERNET hRequest, DWORD dwInfoLevel, LPVOID lpBuffer,
                    LPDWORD lpdwBufferLength, LPDWORD /*lpdwIndex*/) {
    const auto request = FindRequest(hRequest);
    if (!request) {
        return FALSE;
    }
    // Required because every outcome below writes a size back through it.
    if (!lpdwBufferLength) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!request->response) {
        return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    }
    // Only the status code is answered, as a number or as text; any other level reports the header
    // as not found.
    if ((dwInfoLevel & ~HTTP_QUERY_FLAG_NUMBER) != HTTP_QUERY_STATUS_CODE) {
        return Fail(ERROR_HTTP_HEADER_NOT_FOUND);
    }
    const auto status = static_cast<DWORD>(request->response->StatusCode());
    if (dwInfoLevel & HTTP_QUERY_FLAG_NUMBER) {
        // A null or short buffer gets the needed 4 bytes written back together with
        // ERROR_INSUFFICIENT_BUFFER.
        if (!lpBuffer || *lpdwBufferLength < sizeof(DWORD)) {
            *lpdwBufferLength = sizeof(DWORD);
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        }
        std::memcpy(lpBuffer, &status, sizeof status);
        *lpdwBufferLength = sizeof(DWORD);
        return TRUE;
    }
    const std::u16string digits = platform::ToUtf16(std::to_string(status));
    // For status 200 the text is u"200", so 8 bytes are needed with the terminator. A successful
    // call reports 6, the length without the terminator.
    const DWORD needed = static_cast<DWORD>((digits.size() + 1) * sizeof(char16_t));
    if (!lpBuffer || *lpdwBufferLength < needed) {
        *lpdwBufferLength = needed;
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(lpBuffer, digits.c_str(), needed);
    *lpdwBufferLength = needed - sizeof(char16_t);
    return TRUE;
}

BOOL InternetQueryDataAvailable(HINTERNET hFile, LPDWORD lpdwNumberOfBytesAvailable,
                                DWORD /*dwFlags*/, DWORD_PTR /*dwContext*/) {
    const auto request = FindRequest(hFile);
    if (!request) {
        return FALSE;
    }
    if (!request->response) {
        return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    }
    // Waits for the first bytes only when nothing is buffered and more may come.
    const auto deadline = DeadlineAfter(request->timeouts.receiveMs);
    while (request->response->BodyAvailable() == 0 && BodyMayGrow(*request)) {
        if (!ReceiveMore(*request, deadline)) {
            return FALSE;
        }
    }
    // Clamped to the DWORD range. A count of zero with TRUE means the reader has left the body
    // state, so no more body will come.
    if (lpdwNumberOfBytesAvailable) {
        *lpdwNumberOfBytesAvailable = static_cast<DWORD>(
            std::min<std::size_t>(request->response->BodyAvailable(), 0xFFFFFFFF));
    }
    return TRUE;
}

BOOL InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                      LPDWORD lpdwNumberOfBytesRead) {
    // Cleared before any check, so early failures report zero bytes read.
    if (lpdwNumberOfBytesRead) {
        *lpdwNumberOfBytesRead = 0;
    }
    const auto request = FindRequest(hFile);
    if (!request) {
        return FALSE;
    }
    // A null buffer is allowed only for a read of zero bytes, which returns TRUE with a count of
    // 0.
    if (!lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead > 0)) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!request->response) {
        return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
    }
    auto* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    const auto deadline = DeadlineAfter(request->timeouts.receiveMs);
    // Buffered body is taken first, and the socket is read only while short. For example, asking
    // 10000 with 4000 buffered takes 4000, then receives and takes chunks until 10000 or the body
    // ends, so fewer bytes come back only at the body's end or on a failed receive.
    while (done < dwNumberOfBytesToRead) {
        done += static_cast<DWORD>(
            request->response->TakeBody(out + done, dwNumberOfBytesToRead - done));
        if (done == dwNumberOfBytesToRead || !BodyMayGrow(*request)) {
            break;
        }
        if (!ReceiveMore(*request, deadline)) {
            // What arrived before the failure is still handed out.
            *lpdwNumberOfBytesRead = done;
            // With nothing read, the failure returns FALSE with the error ReceiveMore set.
            return done > 0 ? TRUE : FALSE;
        }
    }
    *lpdwNumberOfBytesRead = done;
    // TRUE with a count of 0 for a nonzero request means the body has ended.
    return TRUE;
}

BOOL InternetSetOptionW(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer,
                        DWORD dwBufferLength) {
    // A handle of any kind accepts timeouts; the sends and reads in this file use the request
    // handle's own values, taken when each call computes its deadline.
    const auto object = platform::inet::FindAnyHandle(hInternet);
    if (!object) {
        return FALSE;
    }
    DWORD* field = nullptr;
    switch (dwOption) {
        case INTERNET_OPTION_CONNECT_TIMEOUT:
            field = &object->timeouts.connectMs;
            break;
        case INTERNET_OPTION_SEND_TIMEOUT:
            field = &object->timeouts.sendMs;
            break;
        case INTERNET_OPTION_RECEIVE_TIMEOUT:
            field = &object->timeouts.receiveMs;
            break;
        default:
            // The option is checked before the buffer, so an unknown option reports an invalid
            // parameter even with a bad buffer.
            return Fail(ERROR_INVALID_PARAMETER);
    }
    if (!lpBuffer || dwBufferLength != sizeof(DWORD)) {
        return Fail(ERROR_INTERNET_BAD_OPTION_LENGTH);
    }
    // Copied byte-wise, so the caller's buffer need not be aligned for a DWORD.
    std::memcpy(field, lpBuffer, sizeof(DWORD));
    return TRUE;
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
    // An unknown handle gives FALSE.
    return platform::inet::UnregisterHandle(hInternet) ? TRUE : FALSE;
}
