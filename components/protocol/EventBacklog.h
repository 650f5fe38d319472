// The news of a network that the user-interface thread has still to apply. A server that
// sends faster than the program handles its news must not fill the memory: once the
// backlog is full, the network's thread waits for room before it hands on more, so it
// stops reading, and the connection holds back the rest until the program catches up.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace protocol {

class EventBacklog {
  public:
    explicit EventBacklog(std::size_t most) : most_(most) {}

    // On the network's thread, before it hands on one more event: waits while `most`
    // events are pending, until one is applied or the backlog is opened.
    void Admit();
    // On the user-interface thread, once an admitted event was applied.
    void Applied();
    // From now on nothing waits: the object the news goes to no longer listens (it goes
    // away, or speaks to another network), and the network's thread must be free to end.
    void Open();

  private:
    std::mutex mutex_;
    std::condition_variable room_;
    const std::size_t most_;
    std::size_t pending_ = 0;
    bool open_ = false;
};

}  // namespace protocol
