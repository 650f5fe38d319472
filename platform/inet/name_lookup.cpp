#include "inet/name_lookup.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "inet/hosts_file.h"
#include "win32/inet.h"

namespace platform::inet {

namespace {

addrinfo* GetAddresses(const std::string& name, std::uint16_t port, int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | flags;
    addrinfo* list = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) {
        return nullptr;
    }
    return list;
}

// The answer of a resolver thread, shared with it: whoever leaves last frees it.
struct PendingLookup {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    AddrInfoList result;
};

}  // namespace

AddrInfoList LookUpAddresses(std::string_view host, std::uint16_t port, Deadline deadline,
                             DWORD& error) {
    error = ERROR_INTERNET_NAME_NOT_RESOLVED;
    if (const auto entry = FindDeviceHostsEntry(host)) {
        return AddrInfoList(
            GetAddresses(entry->address, entry->port.value_or(port), AI_NUMERICHOST));
    }
    // The resolver may wait on name servers far longer than the caller can; it runs on a
    // thread of its own that is left to finish alone when the deadline passes first.
    auto lookup = std::make_shared<PendingLookup>();
    std::thread([lookup, name = std::string(host), port] {
        AddrInfoList result(GetAddresses(name, port, 0));
        std::lock_guard lock(lookup->mutex);
        lookup->result = std::move(result);
        lookup->done = true;
        lookup->answered.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    if (!lookup->answered.wait_until(lock, deadline, [&] { return lookup->done; })) {
        error = ERROR_INTERNET_TIMEOUT;
        return nullptr;
    }
    return std::move(lookup->result);
}

AddrInfoList LookUpHost(std::string_view host, std::uint16_t port, DWORD timeoutMs) {
    DWORD error = 0;
    return LookUpAddresses(host, port, DeadlineAfter(timeoutMs), error);
}

}  // namespace platform::inet
