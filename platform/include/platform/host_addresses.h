// Where a server is: the device's hosts file first (it may also move the port), then the
// host's resolver, which is given no more than the caller's time. For programs and
// libraries that keep their own connections.
#pragma once

#include <netdb.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "win32/types.h"

namespace platform::inet {

struct AddrInfoDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};
using AddrInfoList = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Null when the name cannot be resolved within `timeoutMs`.
AddrInfoList LookUpHost(std::string_view host, std::uint16_t port, DWORD timeoutMs);

}  // namespace platform::inet
