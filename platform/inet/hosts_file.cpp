/*
 * Looks a name up in a hosts-style text. Each line is cut at '#' and split into words separated by
 * blanks, and when any word after the first equals the name, the first word is parsed as an
 * address with an optional port. FindDeviceHostsEntry maps the device path of the hosts file to a
 * host path, reads the file up to a size cap and hands the text to FindHostsEntry.
 */
#include "inet/hosts_file.h"

#include <charconv>
#include <vector>

#include "inet/ascii_text.h"
#include "platform/device_paths.h"
#include "platform/regular_file.h"

namespace platform::inet {

namespace {

// A hosts file of a handheld names a handful of servers.
constexpr std::size_t kMaxHostsFileBytes = 1 << 20;

// Plain decimal only, 1..65535, with nothing after the digits; an empty text fails.
std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// "1.2.3.4", "1.2.3.4:80", "::1", "[::1]:80"; nullopt for a malformed port or bracket.
std::optional<HostsEntry> ParseAddress(std::string_view word) {
    HostsEntry entry;
    // Words never yields an empty word, so front() always has a character.
    if (word.front() == '[') {
        const auto close = word.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        entry.address = std::string(word.substr(1, close - 1));
        const auto rest = word.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':' || !(entry.port = ParsePort(rest.substr(1)))) {
                return std::nullopt;
            }
        }
    } else if (const auto colon = word.find(':');
               colon != std::string_view::npos &&
               word.find(':', colon + 1) == std::string_view::npos) {
        entry.address = std::string(word.substr(0, colon));
        if (!(entry.port = ParsePort(word.substr(colon + 1)))) {
            return std::nullopt;
        }
    } else {
        // Reached with no colon or with two or more, so "::1" stays whole as an address with no
        // port.
        entry.address = std::string(word);
    }
    // Rejects "[]" and ":80", which leave no address.
    if (entry.address.empty()) {
        return std::nullopt;
    }
    return entry;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return words;
        }
        // find_first_of gives npos for the last word on a line; min clamps it to the line's end.
        const auto end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
}

}  // namespace

std::optional<HostsEntry> FindHostsEntry(std::string_view hostsText, std::string_view name) {
    std::size_t lineStart = 0;
    while (lineStart < hostsText.size()) {
        // A last line without '\n' is still read because npos is clamped to the text size;
        // lineStart then moves past the end and the loop stops.
        const auto lineEnd = std::min(hostsText.find('\n', lineStart), hostsText.size());
        auto line = hostsText.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        line = line.substr(0, line.find('#'));
        const auto words = Words(line);
        // An address without any name matches nothing.
        if (words.size() < 2) {
            continue;
        }
        bool names = false;
        for (std::size_t i = 1; i < words.size(); ++i) {
            names = names || EqualsIgnoringCase(words[i], name);
        }
        if (names) {
            // An address that does not parse does not end the search; a later line naming the same
            // name can still match.
            if (auto entry = ParseAddress(words[0])) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

std::optional<HostsEntry> FindDeviceHostsEntry(std::string_view name) {
    const auto path = device::ToHostPath(kHostsFilePath);
    if (!path) {
        return std::nullopt;
    }
    // The read is capped at kMaxHostsFileBytes; if it yields nothing, the name is treated as
    // absent.
    const auto text = kernel::ReadRegularFile(*path, kMaxHostsFileBytes);
    if (!text) {
        return std::nullopt;
    }
    return FindHostsEntry(*text, name);
}

}  // namespace platform::inet
