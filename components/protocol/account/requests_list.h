// The list of requests for authorisation and "you were added" notices: each request opens
// its text with Grant and Deny below it; "Grant all" and "Deny all" come first. The list
// closes on each answer, so that the caller applies it and shows what is left, and when
// the waiting entries change, so that the caller shows them as they are.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AuthorisationQueue.h"
#include "win32/types.h"

namespace protocol::account {

struct RequestAnswer {
    // Empty: every waiting entry.
    std::optional<std::u16string> uin;
    bool grant = false;
};

// The text of a waiting entry's row: who (`nameOf` gives a listed contact's name, else the
// UIN) and what they ask.
using NameOf = std::function<std::u16string(const std::u16string& uin)>;

struct RequestsListOutcome {
    enum class Kind {
        Closed,    // by the user, without an answer
        Changed,   // by RefreshRequestsList
        Answered,  // `answer` holds it
    } kind = Kind::Closed;
    RequestAnswer answer;
};

// Modal over `owner`.
RequestsListOutcome PickRequestAnswer(HWND owner, const std::vector<WaitingRequest>& waiting,
                                      const NameOf& nameOf);
// Closes the list, if it is shown, as changed.
void RefreshRequestsList();

}  // namespace protocol::account
