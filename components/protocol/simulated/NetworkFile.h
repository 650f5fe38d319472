// The simulated network's roster and behaviour, read from a small text file in the device
// (UTF-8, one statement a line, '#' starts a comment):
//
//   group NAME                         following contacts belong to this group
//   ungrouped                          following contacts belong to no group
//   contact UIN STATUS NAME            a contact and its status when the user logs in
//   online-after UIN SECONDS           the contact comes online that long after login
//   echo UIN SECONDS                   the contact answers every message with its text
//   greet UIN SECONDS TEXT             the contact writes TEXT that long after login
//   privacy UIN LIST                   UIN (a contact or not) is on the user's LIST: ignored
//                                      (blocked), visible or invisible
//
// STATUS is one of online, away, na, occupied, dnd, free, invisible, offline. A line that
// does not parse is skipped and reported; the rest of the file still counts.
//
// The list as the user changed it while the demo ran is kept in a roster file beside it, in
// the same statements (with no comments, so that a name may hold a '#') and two more:
//
//   network-file STAMP                 the stamp of the network file it was made from
//   authorisation UIN awaited|denied   the contact above has not authorised the user
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Network.h"

namespace protocol {

struct TimedLine {
    std::u16string uin;
    std::uint32_t delayMs = 0;
    std::u16string text;  // greetings only
};

struct NetworkFile {
    Roster roster;
    std::vector<TimedLine> comesOnline;
    std::vector<TimedLine> greetings;
    std::map<std::u16string, std::uint32_t> echoDelayMs;
    std::vector<std::string> problems;  // "line N: reason"
    std::string madeFrom;               // a roster file's network-file stamp
};

// "ignored", "visible" or "invisible".
std::string_view PrivacyListWord(PrivacyList list);
std::optional<PrivacyList> PrivacyListFromWord(std::string_view word);

enum class Comments { Allowed, None };
NetworkFile ParseNetworkFile(std::string_view utf8, Comments comments = Comments::Allowed);

// The stamp of a network file's content: a roster file made from other content is stale.
std::string NetworkFileStamp(std::string_view utf8);
// The roster file's text for `roster`, made from the network file of `stamp`.
std::string RosterFileText(const Roster& roster, const std::string& stamp);

}  // namespace protocol
