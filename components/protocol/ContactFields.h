// Checks for what reaches the contact list from outside (the network file, the network,
// scripts): keys must be safe in file names, names and texts must be plain, bounded text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// A UIN: 5 to 10 decimal digits, nothing else (so it can name a history file).
bool IsValidUin(std::u16string_view uin);
// The key of a contact as the network names it: a UIN as it is, or an AIM screen name (3
// to 16 letters, digits and blanks, beginning with a letter) as the network compares them,
// in lower case without blanks. nullopt for anything else. A key can name a history file.
std::optional<std::u16string> ContactKeyOf(std::u16string_view name);
// Whether `key` is a contact's key as ContactKeyOf gives it.
bool IsContactKey(std::u16string_view key);
// Control characters become blanks, blanks are trimmed, at most 64 characters are kept;
// nullopt when nothing is left.
std::optional<std::u16string> CleanName(std::u16string_view name);
// An e-mail address as a person types one: a name, one "@" and a host with a dot inside,
// no blanks.
bool IsPlausibleEmail(std::u16string_view text);
// Control characters other than line breaks are dropped; at most 4000 characters are kept.
std::u16string CleanMessage(std::u16string_view text);
// A received message cleaned alike, whole, in parts of at most 4000 characters, each of
// which the program shows and keeps as a message of its own: a longer message is never cut.
std::vector<std::u16string> CleanMessageParts(std::u16string_view text);

// Senders outside the contact list that one session adds to it. A server that sends
// messages from ever new UINs (spam, or a hostile server) would otherwise grow the list,
// and the program's memory, without end; later newcomers' messages are dropped, counted
// and the user told.
inline constexpr std::size_t kMaxUnlistedSenders = 200;

}  // namespace protocol
