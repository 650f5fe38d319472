// The account given for one run on the program's command line:
//     nuv --account UIN@HOST:PORT
// It stands in for the stored account until the program ends and is never stored. No
// password is ever taken from the command line: connecting asks for it.
#pragma once

#include <optional>
#include <string_view>

#include "Network.h"

namespace protocol {

// nullopt when the command line names no account or a malformed one.
std::optional<Account> AccountOfCommandLine(std::u16string_view commandLine);
// From GetCommandLineW.
std::optional<Account> CommandLineAccount();

}  // namespace protocol
