// The privacy lists in one list: "Block a number..." first, then every UIN on a list with
// the lists it is on, each opening what takes it off one of them. The list closes on a
// pick, so that the caller applies it, and when the lists change, so that the caller shows
// them as they are.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Network.h"
#include "win32/types.h"

namespace protocol::account {

struct PrivacyRow {
    std::u16string uin;
    std::vector<PrivacyList> lists;  // in the order of kAllPrivacyLists
};

struct PrivacyListOutcome {
    enum class Kind {
        Closed,   // by the user, without a pick
        Changed,  // by RefreshPrivacyList
        Block,    // "Block a number..."
        TakeOff,  // `entry` leaves its list
    } kind = Kind::Closed;
    PrivacyEntry entry;
};

// Modal over `owner`; `nameOf` gives a listed contact's name, else the UIN.
PrivacyListOutcome PickPrivacyChange(
    HWND owner, const std::vector<PrivacyRow>& rows,
    const std::function<std::u16string(const std::u16string& uin)>& nameOf);
// Closes the list, if it is shown, as changed.
void RefreshPrivacyList();

}  // namespace protocol::account
