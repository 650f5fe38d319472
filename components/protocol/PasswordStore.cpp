/*
 * Keeps one remembered password digest in a private file holding a single line: the account key
 * "UIN@SERVER", a blank, then the digest in lowercase hex. RememberPassword writes the file whole,
 * so remembering a second account replaces the first. LoadRememberedPassword returns the digest
 * only when the key on that line matches the account asked for. ForgetPassword removes the file.
 */
#include "PasswordStore.h"

#include <cstdio>
#include <string>

#include "PrivateFile.h"
#include "platform/utf.h"

namespace protocol {

namespace {

// One line: "UIN@SERVER HEXDIGEST".
constexpr std::size_t kMaxFileBytes = 1024;

std::string AccountKey(const Account& account) {
    return platform::ToUtf8(account.uin) + "@" + platform::ToUtf8(account.server);
}

// Each byte becomes two lowercase hex digits, so 0x0A becomes "0a"; the 3-char buffer holds the
// two digits and the terminator.
std::string Hex(const PasswordDigest& digest) {
    std::string hex;
    for (const std::uint8_t byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

// Only lowercase digits are accepted, which is exactly what Hex writes. A wrong length, an
// uppercase letter or any other character gives nullopt.
std::optional<PasswordDigest> FromHex(std::string_view hex) {
    PasswordDigest digest{};
    if (hex.size() != digest.size() * 2) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digest.size(); ++i) {
        unsigned value = 0;
        for (const char c : hex.substr(i * 2, 2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        digest[i] = static_cast<std::uint8_t>(value);
    }
    return digest;
}

}  // namespace

std::optional<PasswordDigest> LoadRememberedPassword(const Account& account) {
    const auto content = ReadPrivateFile(kPasswordFileName, kMaxFileBytes);
    if (!content) {
        return std::nullopt;
    }
    std::string_view line = *content;
    // Only the first line counts; RememberPassword ends it with a newline, and anything after that
    // is ignored.
    if (const auto end = line.find('\n'); end != std::string_view::npos) {
        line = line.substr(0, end);
    }
    const auto blank = line.find(' ');
    // The key must match exactly, so the same UIN on another server finds nothing.
    if (blank == std::string_view::npos || line.substr(0, blank) != AccountKey(account)) {
        return std::nullopt;
    }
    return FromHex(line.substr(blank + 1));
}

bool RememberPassword(const Account& account, const PasswordDigest& digest) {
    return WritePrivateFile(kPasswordFileName, AccountKey(account) + " " + Hex(digest) + "\n");
}

void ForgetPassword() {
    RemovePrivateFile(kPasswordFileName);
}

}  // namespace protocol
