// What the system counts for TCP connections on loopback, asked through the kernel's socket
// diagnostics: the bytes a client has sent to a port, however it wrote them.
#pragma once

#include <cstdint>
#include <optional>

namespace protocol::oscar::interop {

// The bytes the other side acknowledged, summed over the established connections to
// 127.0.0.1:`port`; nullopt when the system does not tell.
std::optional<std::uint64_t> BytesSentToLoopbackPort(std::uint16_t port);

}  // namespace protocol::oscar::interop
