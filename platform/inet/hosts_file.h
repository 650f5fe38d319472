// The device's own name table, read before the host's resolver is asked. A line is
//     ADDRESS[:PORT] NAME [NAME...]      (IPv6 with a port: [ADDRESS]:PORT)
// and '#' starts a comment. A port given here replaces the port the caller asked for, so a
// test can send a fixed host name to a server on any loopback port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::inet {

inline constexpr char16_t kHostsFilePath[] = u"\\Windows\\hosts";

struct HostsEntry {
    std::string address;  // numeric IPv4 or IPv6, not checked here
    std::optional<std::uint16_t> port;
};

// The first line naming `name` (ASCII case-insensitive); lines that do not parse are skipped.
std::optional<HostsEntry> FindHostsEntry(std::string_view hostsText, std::string_view name);

// The same, from the hosts file of the device; nullopt when the file is missing.
std::optional<HostsEntry> FindDeviceHostsEntry(std::string_view name);

}  // namespace platform::inet
