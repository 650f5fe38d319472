// Finds the addresses of a server: the device's hosts file first (it may also move the port),
// then the host's resolver, which is given no more time than the caller's deadline.
#pragma once

#include <cstdint>
#include <string_view>

#include "inet/tcp_connection.h"
#include "platform/host_addresses.h"

namespace platform::inet {

// Null with a WinINet error (name not resolved, or timeout) on failure.
AddrInfoList LookUpAddresses(std::string_view host, std::uint16_t port, Deadline deadline,
                             DWORD& error);

}  // namespace platform::inet
