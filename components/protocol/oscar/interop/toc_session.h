// A session on the independent server's TOC2 port (its port + 2): the text protocol over
// FLAP frames that old AIM clients spoke. The management API cannot create groups or give
// contacts nicknames; a TOC2 client can, on the same stored list that NUV reads. It also
// sends a message's bytes exactly as given, as an 8-bit client would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "loopback_connection.h"

namespace protocol::oscar::interop {

struct NamedContact {
    std::string uin;
    std::string nickname;  // UTF-8; empty for none. Neither ':' nor a line break.
};

class TocSession {
  public:
    // Signs `uin` on; throws std::runtime_error when the server refuses.
    TocSession(std::uint16_t tocPort, std::string_view uin, std::string_view password);

    // Stores `contacts` in `group` (created when missing) and waits until the server
    // confirmed each one.
    void AddContacts(std::string_view group, const std::vector<NamedContact>& contacts);
    // A channel-1 message whose text is `bytes` as they are, declared ASCII.
    void SendMessage(std::string_view to, std::string_view bytes);
    // Goes away, leaving `text` for those who ask.
    void SetAway(std::string_view text);

  private:
    void SendFrame(std::uint8_t type, std::string_view payload);
    // The next data frame's text; throws std::runtime_error when none comes in time.
    std::string ReceiveCommand();

    LoopbackConnection connection_;
    std::uint16_t sequence_ = 0;
};

}  // namespace protocol::oscar::interop
