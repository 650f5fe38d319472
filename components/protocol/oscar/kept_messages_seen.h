// The messages kept offline that were delivered at earlier logins. A server that did not
// get (or did not carry out) the request to delete them sends them again at the next
// login; they are shown once. Messages alike within one delivery (the same text sent twice
// in a minute) are all new.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace protocol::oscar {

class KeptMessagesSeen {
  public:
    // True when the message is new: not one of those delivered before, counting alike ones.
    bool Add(const std::string& uin, std::uint32_t sentUnixTime, const std::u16string& text);
    // The server has sent what it holds: this delivery becomes an earlier one.
    void EndDelivery();

  private:
    // The oldest are forgotten beyond this many.
    static constexpr std::size_t kRemembered = 1000;

    std::map<std::u16string, int> earlier_;
    std::deque<std::u16string> earlierOrder_;
    std::map<std::u16string, int> current_;
};

}  // namespace protocol::oscar
