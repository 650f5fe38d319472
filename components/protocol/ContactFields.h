// Checks for what reaches the contact list from outside (the network file, the network,
// scripts): keys must be safe in file names, names and texts must be plain, bounded text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

// A UIN: 5 to 10 decimal digits, nothing else (so it can name a history file).
bool IsValidUin(std::u16string_view uin);
// Control characters become blanks, blanks are trimmed, at most 64 characters are kept;
// nullopt when nothing is left.
std::optional<std::u16string> CleanName(std::u16string_view name);
// Control characters other than line breaks are dropped; at most 4000 characters are kept.
std::u16string CleanMessage(std::u16string_view text);

// Senders outside the contact list that one session adds to it. A server that sends
// messages from ever new UINs (spam, or a hostile server) would otherwise grow the list,
// and the program's memory, without end; later newcomers' messages are dropped.
inline constexpr std::size_t kMaxUnlistedSenders = 200;

}  // namespace protocol
