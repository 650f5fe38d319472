// Messages the user sent that no server has taken yet. Each one is written to a file of the
// program folder before it goes to the network and leaves the file only when the server
// has taken it, so a message survives a lost connection and a restart, and goes out after
// the next login of the account it was written from.
//
// The file is a TLV collection (see CTLVCol): per message its id (type 1, 8 bytes
// big-endian), the account (type 2, "UIN@SERVER"), the contact's UIN (type 3) and the
// text (type 4), all text in UTF-8. A file that is there but cannot be read whole (damaged,
// unreadable) is set aside as "outbox.dat.bad" before the next save, its readable messages
// kept; when it cannot be set aside, it is never written over and nothing more is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
    // `tellDamaged` runs once, when the file turns out damaged or unreadable.
    explicit Outbox(std::function<void()> tellDamaged = {});

    // False for a text longer than the file keeps of a message (65,535 UTF-8 bytes).
    static bool Fits(const std::u16string& text);
    // The message's id once it is in the file; nullopt when it does not fit or the file
    // cannot be written, and then it is not kept at all.
    std::optional<std::uint64_t> Add(const std::u16string& account, const std::u16string& uin,
                                     const std::u16string& text);
    void Remove(std::uint64_t id);
    // An id for a message sent without being kept (an automatic answer): never one of the
    // file's, so the news about either finds the right message.
    std::uint64_t NumberUnkept();
    // The account's messages, oldest first.
    std::vector<OutboxEntry> Pending(const std::u16string& account);

  private:
    // The program folder is known only once the program runs: the file is read at first use.
    void LoadOnce();
    // Moves a damaged file out of the way; false when it must stay as it is.
    bool SetAside();
    bool Save();

    std::function<void()> tellDamaged_;
    bool loaded_ = false;
    bool damaged_ = false;   // the file is damaged and still in place
    bool readOnly_ = false;  // ... and could not be set aside: it is never written
    std::uint64_t nextId_ = 1;
    std::vector<OutboxEntry> entries_;
};

}  // namespace protocol
