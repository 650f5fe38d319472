/*
 * Decides whether each offline message is new by counting identical keys (sender, send time, text)
 * in the current delivery and comparing that count with the highest count from earlier deliveries.
 * EndDelivery merges the counts and forgets the oldest keys beyond kRemembered.
 */
#include "oscar/kept_messages_seen.h"

#include <algorithm>

#include "platform/utf.h"

namespace protocol::oscar {

bool KeptMessagesSeen::Add(const std::string& uin, std::uint32_t sentUnixTime,
                           const std::u16string& text) {
    if (sentUnixTime == 0) {
        return true;
    }
    const std::u16string key =
        platform::ToUtf16(uin + '\x1F' + std::to_string(sentUnixTime) + '\x1F') + text;
    const int delivered = ++current_[key];
    const auto before = earlier_.find(key);
    // A key seen once before is old the first time it comes in this delivery and new the second
    // time (2 > 1).
    return before == earlier_.end() || delivered > before->second;
}

void KeptMessagesSeen::EndDelivery() {
    for (auto& [key, count] : current_) {
        auto [entry, added] = earlier_.try_emplace(key, count);
        if (added) {
            earlierOrder_.push_back(key);
        } else {
            entry->second = std::max(entry->second, count);
        }
    }
    current_.clear();
    while (earlierOrder_.size() > kRemembered) {
        earlier_.erase(earlierOrder_.front());
        earlierOrder_.pop_front();
    }
}

}  // namespace protocol::oscar
