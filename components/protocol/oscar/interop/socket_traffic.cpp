/*
 * Asks the kernel over a NETLINK_SOCK_DIAG socket for every established IPv4 TCP socket with its
 * tcp_info attached. It then walks the dump answer message by message and sums tcpi_bytes_acked
 * over those whose destination port matches. BytesSentToLoopbackPort owns the socket and the
 * message framing, AckedToPort parses one inet_diag_msg and its attributes, and Aligned and ReadAt
 * handle the four-byte padding and unaligned reads that both rely on. A malformed or error answer
 * gives nullopt rather than a partial sum.
 */
#include "socket_traffic.h"

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace protocol::oscar::interop {

namespace {

constexpr int kEstablished = 1;  // TCP_ESTABLISHED

struct DiagRequest {
    nlmsghdr header;
    inet_diag_req_v2 request;
};

// Netlink pads each header and attribute to four bytes.
constexpr std::size_t Aligned(std::size_t size) {
    // Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
    return (size + 3) & ~std::size_t{3};
}

template <class T>
T ReadAt(const char* bytes) {
    T value;
    // memcpy rather than a cast, because offsets inside the receive buffer need not be aligned for
    // T.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The acknowledged bytes of one answer message (`body` after its header, `length` long),
// when it is a connection to `port`.
std::uint64_t AckedToPort(const char* body, std::size_t length, std::uint16_t port) {
    if (length < sizeof(inet_diag_msg) ||
        ntohs(ReadAt<inet_diag_msg>(body).id.idiag_dport) != port) {
        return 0;
    }
    // Attributes: a 2-byte length (with this header), a 2-byte type, then the value.
    for (std::size_t at = Aligned(sizeof(inet_diag_msg)); at + 4 <= length;) {
        const auto size = ReadAt<std::uint16_t>(body + at);
        const auto type = ReadAt<std::uint16_t>(body + at + 2);
        // An attribute shorter than its own header, or one running past the message, ends the
        // walk; a size of 0 would otherwise never advance.
        if (size < 4 || at + size > length) {
            return 0;
        }
        if (type == INET_DIAG_INFO) {
            tcp_info info{};
            // Copies only what the kernel sent, up to this struct's size; a shorter tcp_info
            // leaves the remaining fields zero.
            std::memcpy(&info, body + at + 4, std::min<std::size_t>(size - 4, sizeof info));
            return info.tcpi_bytes_acked;
        }
        at += Aligned(size);
    }
    return 0;
}

}  // namespace

std::optional<std::uint64_t> BytesSentToLoopbackPort(std::uint16_t port) {
    const int diagnostics = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostics < 0) {
        return std::nullopt;
    }
    DiagRequest ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_INET;
    ask.request.sdiag_protocol = IPPROTO_TCP;
    // idiag_states is a bitmask indexed by TCP state, and idiag_ext bits are attribute type minus
    // one, so this asks for established sockets with INET_DIAG_INFO attached.
    ask.request.idiag_states = 1u << kEstablished;
    ask.request.idiag_ext = 1u << (INET_DIAG_INFO - 1);
    if (send(diagnostics, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask)) {
        close(diagnostics);
        return std::nullopt;
    }
    std::uint64_t sent = 0;
    alignas(nlmsghdr) char answer[16384];
    // A dump can span several recv calls; reading goes on until an NLMSG_DONE message arrives.
    for (;;) {
        const ssize_t got = recv(diagnostics, answer, sizeof answer, 0);
        if (got <= 0) {
            close(diagnostics);
            return std::nullopt;
        }
        for (std::size_t at = 0; at + sizeof(nlmsghdr) <= static_cast<std::size_t>(got);) {
            const auto header = ReadAt<nlmsghdr>(answer + at);
            // A length too short for a header, a length running past what was received, or an
            // error message abandons the whole answer.
            if (header.nlmsg_len < sizeof(nlmsghdr) ||
                at + header.nlmsg_len > static_cast<std::size_t>(got) ||
                header.nlmsg_type == NLMSG_ERROR) {
                close(diagnostics);
                return std::nullopt;
            }
            if (header.nlmsg_type == NLMSG_DONE) {
                close(diagnostics);
                return sent;
            }
            const std::size_t body = Aligned(sizeof(nlmsghdr));
            // Sockets to other ports add 0, so only connections to the matching port count toward
            // the sum.
            sent += AckedToPort(answer + at + body, header.nlmsg_len - body, port);
            at += Aligned(header.nlmsg_len);
        }
    }
}

}  // namespace protocol::oscar::interop
