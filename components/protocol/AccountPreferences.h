// The protocol's stored preferences: the account and how to connect.
//   type 1: UIN, UTF-8 digits
//   type 2: nickname, UTF-8
//   type 3: connect status, one byte (a ContactStatus other than Offline)
//   type 4: server, UTF-8 "host:port" of an OSCAR server; absent or empty: the demo network
//   type 5: remember the password, one byte (0 or 1)
//   type 6: the run ended connected, one byte (0 or 1); the next start then connects by
//           itself (absent: not connected, as before any run)
//   type 7: the user's away message, UTF-8 (absent: none)
//   type 8: ask for the away message when choosing an away status, one byte (0 or 1;
//           absent: no)
// No secret is ever stored here: a remembered password lives in a file of its own (see
// PasswordStore.h). A missing or unusable element falls back to its default on its own.
#pragma once

#include "CTLVCol.h"
#include "ContactStatus.h"
#include "Network.h"

namespace protocol {

struct StoredPreferences {
    Account account;
    ContactStatus connectStatus = ContactStatus::Online;
    bool endedConnected = false;
    // Left for those who ask, and answered automatically, while the status is an away one.
    std::u16string awayText{};
    bool askAwayText = false;
};

Account DefaultAccount();
StoredPreferences ReadPreferences(const CTLVCol& preferences);
CTLVCol WritePreferences(const StoredPreferences& preferences);

// True when `server` is usable as an OSCAR server ("host" or "host:port"); an empty
// server is the demo network and also valid.
bool IsValidServer(std::u16string_view server);

}  // namespace protocol
