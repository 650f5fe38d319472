// Requests for authorisation and "you were added" notices waiting for the user. They never
// open a window by themselves: the protocol's menu offers them, and the user answers them
// one by one or all at once.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace protocol {

struct WaitingRequest {
    std::u16string uin;
    std::u16string reason;   // cleaned, bounded
    bool addedOnly = false;  // "you were added": nothing to grant
};

// Far more than anyone answers by hand; newcomers beyond it (a flood of bots) are dropped.
inline constexpr std::size_t kMaxWaitingRequests = 2000;

class AuthorisationQueue {
  public:
    // A second request of the same UIN takes the first one's place at the end, with its
    // own text; an empty reason is kept empty.
    void Request(const std::u16string& uin, std::u16string_view reason);
    // Only while no request of the UIN waits: a request says more.
    void Added(const std::u16string& uin);
    // Takes the entry of `uin` out; false when none waits.
    bool Remove(const std::u16string& uin);
    void Clear();

    // Oldest first.
    const std::vector<WaitingRequest>& Waiting() const { return waiting_; }
    bool Empty() const { return waiting_.empty(); }
    // Whether a request (not only a notice) waits.
    bool AnyRequest() const;

  private:
    bool Full() const { return waiting_.size() >= kMaxWaitingRequests; }

    std::vector<WaitingRequest> waiting_;
    std::unordered_set<std::u16string> uins_;
};

}  // namespace protocol
