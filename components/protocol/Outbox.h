// Messages the user sent that no server has taken yet. Each one is written to a file of the
// program folder before it goes to the network and leaves the file only when the server
// has taken it, so a message survives a lost connection and a restart, and goes out after
// the next login of the account it was written from.
//
// The file is a TLV collection (see CTLVCol): per message its id (type 1, 8 bytes
// big-endian), the account (type 2, "UIN@SERVER"), the contact's UIN (type 3) and the
// text (type 4), all text in UTF-8. A damaged file keeps what reads cleanly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace protocol {

inline constexpr char16_t kOutboxFileName[] = u"outbox.dat";

struct OutboxEntry {
    std::uint64_t id = 0;
    std::u16string account;
    std::u16string uin;
    std::u16string text;
};

class Outbox {
  public:
    // Returns the message's id. Also kept in memory when the file cannot be written.
    std::uint64_t Add(const std::u16string& account, const std::u16string& uin,
                      const std::u16string& text);
    void Remove(std::uint64_t id);
    // The account's messages, oldest first.
    std::vector<OutboxEntry> Pending(const std::u16string& account);

  private:
    // The program folder is known only once the program runs: the file is read at first use.
    void LoadOnce();
    void Save() const;

    bool loaded_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<OutboxEntry> entries_;
};

}  // namespace protocol
