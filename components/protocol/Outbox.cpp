/*
 * Holds unsent messages in memory and mirrors them to a TLV file. The file is loaded at first use
 * and rewritten whole after each change. Ids count up from one past the largest loaded id and are
 * shared with unkept messages. A damaged file is reported once through the callback and is set
 * aside before the next write; when that fails, every later save fails.
 */
#include "Outbox.h"

#include <algorithm>

#include "CTLVCol.h"
#include "PrivateFile.h"
#include "platform/utf.h"

namespace protocol {

namespace {

constexpr WORD kIdType = 1;
constexpr WORD kAccountType = 2;
constexpr WORD kUinType = 3;
constexpr WORD kTextType = 4;
// Far more than a user types while offline; a larger file is not read.
constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

// Add refuses a text that would not fit, so nothing is cut here.
CTLV TextElement(WORD type, const std::u16string& text) {
    const std::string bytes = platform::ToUtf8(text);
    return CTLV(type, static_cast<WORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

std::u16string TextOf(const CTLV& element) {
    return platform::ToUtf16(std::string_view(reinterpret_cast<const char*>(element.GetData()),
                                              element.GetDataLength()));
}

// Reads the bytes big-endian: data ending in 0x01 0x02 after six zero bytes gives 258. Loaded ids
// are always 8 bytes, as LoadOnce checks.
std::uint64_t IdOf(const CTLV& element) {
    std::uint64_t id = 0;
    for (WORD i = 0; i < element.GetDataLength(); ++i) {
        id = (id << 8) | element.GetData()[i];
    }
    return id;
}

CTLV IdElement(std::uint64_t id) {
    BYTE bytes[8];
    for (int i = 0; i < 8; ++i) {
        // For i = 0 the shift is 56, so the most significant byte is written first, matching IdOf.
        bytes[i] = static_cast<BYTE>(id >> (56 - 8 * i));
    }
    return CTLV(kIdType, 8, bytes);
}

}  // namespace

Outbox::Outbox(std::function<void()> tellDamaged) : tellDamaged_(std::move(tellDamaged)) {}

bool Outbox::Fits(const std::u16string& text) {
    return platform::ToUtf8(text).size() <= CTLV::kMaxDataLength;
}

void Outbox::LoadOnce() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    const auto content = ReadPrivateFile(kOutboxFileName, kMaxFileBytes);
    if (!content) {
        // No content either means no file (an empty box, not damaged) or a file that exists but
        // could not be read or is too large (damaged).
        damaged_ = PrivateFileExists(kOutboxFileName);
    } else {
        CTLVCol elements;
        const bool whole = elements.Unpack(reinterpret_cast<const BYTE*>(content->data()),
                                           static_cast<DWORD>(content->size()));
        const std::vector<CTLV> all(elements.begin(), elements.end());
        // Four elements a message, in order; what follows a damaged message is not trusted.
        std::size_t i = 0;
        // The condition i + 3 < size guarantees four elements remain. A trailing one to three
        // elements leaves i short of the size, so the file counts as damaged.
        for (; i + 3 < all.size(); i += 4) {
            if (all[i].GetType() != kIdType || all[i].GetDataLength() != 8 ||
                all[i + 1].GetType() != kAccountType || all[i + 2].GetType() != kUinType ||
                all[i + 3].GetType() != kTextType) {
                break;
            }
            entries_.push_back(
                {IdOf(all[i]), TextOf(all[i + 1]), TextOf(all[i + 2]), TextOf(all[i + 3])});
            // New ids then never repeat a loaded one: loaded ids 3 and 7 leave nextId_ at 8.
            nextId_ = std::max(nextId_, entries_.back().id + 1);
        }
        damaged_ = !whole || i != all.size();
    }
    if (damaged_ && tellDamaged_) {
        tellDamaged_();
    }
}

bool Outbox::SetAside() {
    // Setting aside is tried once. Success clears damaged_; failure sets readOnly_, which blocks
    // every later attempt and every write.
    if (damaged_ && !readOnly_) {
        readOnly_ = !SetPrivateFileAside(kOutboxFileName);
        damaged_ = readOnly_;
    }
    return !readOnly_;
}

bool Outbox::Save() {
    if (!SetAside()) {
        return false;
    }
    // An empty box removes the file instead of writing an empty one.
    if (entries_.empty()) {
        RemovePrivateFile(kOutboxFileName);
        return true;
    }
    CTLVCol elements;
    for (const OutboxEntry& entry : entries_) {
        elements.push_back(IdElement(entry.id));
        elements.push_back(TextElement(kAccountType, entry.account));
        elements.push_back(TextElement(kUinType, entry.uin));
        elements.push_back(TextElement(kTextType, entry.text));
    }
    const std::vector<BYTE> bytes = elements.Serialize();
    return WritePrivateFile(
        kOutboxFileName,
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::uint64_t> Outbox::Add(const std::u16string& account, const std::u16string& uin,
                                         const std::u16string& text) {
    LoadOnce();
    if (!Fits(text)) {
        return std::nullopt;
    }
    const std::uint64_t id = nextId_;
    entries_.push_back({id, account, uin, text});
    if (!Save()) {
        // The entry is dropped so memory matches the file. nextId_ is not advanced, so the next
        // Add reuses this id.
        entries_.pop_back();
        return std::nullopt;
    }
    ++nextId_;
    return id;
}

std::uint64_t Outbox::NumberUnkept() {
    LoadOnce();
    // The counter advances even though nothing is stored, so the next Add gets a different id.
    return nextId_++;
}

void Outbox::Remove(std::uint64_t id) {
    LoadOnce();
    // A file that cannot be written keeps the message: it goes once more at a later start,
    // which is better than never.
    if (std::erase_if(entries_, [id](const OutboxEntry& entry) { return entry.id == id; }) > 0) {
        // The result is not checked. On failure the message stays in the file but not in memory,
        // so it is loaded again at the next start.
        Save();
    }
}

std::vector<OutboxEntry> Outbox::Pending(const std::u16string& account) {
    LoadOnce();
    std::vector<OutboxEntry> pending;
    // copy_if keeps the order of entries_: loaded messages first, then those added since.
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(pending),
                 [&](const OutboxEntry& entry) { return entry.account == account; });
    return pending;
}

}  // namespace protocol
