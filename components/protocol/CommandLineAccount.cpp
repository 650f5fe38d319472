/*
 * Finds the first "--account" word on a command line and splits the word after it at the first "@"
 * into UIN and server. The account is returned only if the UIN is valid, the server contains ":"
 * and IsValidServer accepts it. Words are separated by blanks and tabs only, so quotes are not
 * treated specially.
 */
#include "CommandLineAccount.h"

#include "AccountPreferences.h"
#include "ContactFields.h"
#include "platform/utf.h"
#include "win32/kernel.h"

namespace protocol {

namespace {

constexpr std::u16string_view kOption = u"--account";

std::u16string_view NextWord(std::u16string_view& text) {
    // Skips blanks and tabs. When only those are left, it empties the text and returns an empty
    // word, which ends the loop in AccountOfCommandLine.
    const auto start = text.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    // std::min turns npos into the size, so the last word runs to the end of the text.
    const auto end = std::min(text.find_first_of(u" \t"), text.size());
    const std::u16string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

}  // namespace

std::optional<Account> AccountOfCommandLine(std::u16string_view commandLine) {
    for (std::u16string_view word = NextWord(commandLine); !word.empty();
         word = NextWord(commandLine)) {
        if (word != kOption) {
            continue;
        }
        const std::u16string_view value = NextWord(commandLine);
        const auto at = value.find(u'@');
        if (at == std::u16string_view::npos) {
            // The first "--account" decides the result. A malformed value, or nothing after the
            // option, gives nullopt without searching further.
            return std::nullopt;
        }
        Account account;
        account.uin = value.substr(0, at);
        account.server = value.substr(at + 1);
        // A port is required here, so that the run says exactly where it connects.
        if (!IsValidUin(account.uin) || account.server.find(u':') == std::u16string::npos ||
            !IsValidServer(account.server)) {
            return std::nullopt;
        }
        return account;
    }
    return std::nullopt;
}

std::optional<Account> CommandLineAccount() {
    return AccountOfCommandLine(GetCommandLineW());
}

}  // namespace protocol
