// The protocol's stored preferences: the account and the status to connect with.
//   type 1: UIN, UTF-8 digits
//   type 2: nickname, UTF-8
//   type 3: connect status, one byte (a ContactStatus other than Offline)
// The simulated network needs no password, so none is stored. A missing or unusable element
// falls back to its default on its own.
#pragma once

#include "CTLVCol.h"
#include "ContactStatus.h"
#include "network.h"

namespace protocol {

Account DefaultAccount();
Account ReadAccount(const CTLVCol& preferences);
ContactStatus ReadConnectStatus(const CTLVCol& preferences);
CTLVCol WritePreferences(const Account& account, ContactStatus connectStatus);

}  // namespace protocol
