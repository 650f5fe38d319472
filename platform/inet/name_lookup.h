// Finds the addresses of a server: the device's hosts file first (it may also move the port),
// then the host's resolver, which is given no more time than the caller's deadline.
#pragma once

#include <netdb.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "inet/tcp_connection.h"

namespace platform::inet {

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Null with a WinINet error (name not resolved, or timeout) on failure.
AddrInfoList LookUpAddresses(std::string_view host, std::uint16_t port, Deadline deadline,
                             DWORD& error);

}  // namespace platform::inet
