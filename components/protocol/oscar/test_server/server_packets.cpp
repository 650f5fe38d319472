/*
 * Builds the commands the test server sends and reads the ones a client sends, with no state of
 * its own. Each builder fills a ByteWriter with a SNAC body and hands it to Snac, which moves the
 * bytes into a Command. ICQ answers (offline messages, meta replies) go through IcqReply, which
 * nests a little-endian envelope inside TLV 1 of SNAC(15,03). Each reader takes a Bytes view,
 * parses TLVs or fixed fields, and returns nullopt when a required part is missing or the
 * ByteReader failed. RosterParts builds the whole stored list first and only then cuts it into
 * parts.
 */
#include "server_packets.h"

#include <map>

#include "oscar/byte_writer.h"
#include "oscar/tlv.h"

namespace protocol::oscar::testing {

namespace {

// The writer is taken by value, so callers pass it with std::move and its bytes are moved out by
// Take.
Command Snac(std::uint16_t family, std::uint16_t subtype, ByteWriter data) {
    return {family, subtype, data.Take()};
}

// After the one-byte name length and the name come a zero word and the TLV count; the count of 2
// must match the two TLVs written below, so adding a TLV means raising it.
void UserInfoBlock(ByteWriter& out, const std::string& uin, std::uint32_t status) {
    out.U8(static_cast<std::uint8_t>(uin.size())).Append(uin).U16(0).U16(2);
    out.TlvU16(0x0001, 0x0050);  // user class: ICQ, free
    out.TlvU32(0x0006, status);
}

// Every client command this server knows, for the rate classes.
constexpr std::pair<std::uint16_t, std::uint16_t> kCommands[] = {
    {0x01, 0x02}, {0x01, 0x06}, {0x01, 0x08}, {0x01, 0x0E}, {0x01, 0x17}, {0x01, 0x1E},
    {0x02, 0x02}, {0x02, 0x04}, {0x03, 0x02}, {0x04, 0x02}, {0x04, 0x04}, {0x09, 0x02},
    {0x13, 0x02}, {0x13, 0x05}, {0x13, 0x07}, {0x15, 0x02},
};
// Class ids as RateInfoReply sends them: the general class holds every pair in kCommands, the
// message class only SNAC(04,06).
constexpr std::uint16_t kGeneralClass = 1;
constexpr std::uint16_t kMessageClass = 2;

// Fields in wire order: id, window, the four levels, the current level (`current`), the max level,
// then a zero word and a zero byte.
void RateClassFields(ByteWriter& out, std::uint16_t id, const TestRateClass& rate,
                     std::uint32_t current) {
    out.U16(id)
        .U32(rate.window)
        .U32(rate.clearLevel)
        .U32(rate.alertLevel)
        .U32(rate.limitLevel)
        .U32(rate.disconnectLevel)
        .U32(current)
        .U32(rate.maxLevel)
        .U32(0)
        .U8(0);
}

// The body is wrapped twice: inner is owner uin, type and sequence, all little-endian, then the
// body; the envelope prefixes inner's little-endian length. Example: OfflineDone's one-byte body
// gives a 9-byte inner and an envelope starting 09 00. std::stoul throws if owner is not a number.
Command IcqReply(const std::string& owner, std::uint16_t type, std::uint16_t sequence,
                 const ByteWriter& body) {
    ByteWriter inner;
    inner.U32Le(static_cast<std::uint32_t>(std::stoul(owner))).U16Le(type).U16Le(sequence);
    inner.Append(body.Data());
    ByteWriter envelope;
    envelope.U16Le(static_cast<std::uint16_t>(inner.Size())).Append(inner.Data());
    ByteWriter data;
    data.Tlv(0x0001, envelope.Data());
    return Snac(0x15, 0x03, std::move(data));
}

}  // namespace

// A big-endian length word, then the key bytes.
Command KeyReply(const std::string& key) {
    ByteWriter data;
    data.U16(static_cast<std::uint16_t>(key.size())).Append(key);
    return Snac(0x17, 0x07, std::move(data));
}

// Same subtype as LoginTicket; the two differ only in carrying TLV 8 instead of TLVs 5 and 6.
Command LoginError(const std::string& uin, std::uint16_t code) {
    ByteWriter data;
    data.Tlv(0x0001, uin).TlvU16(0x0008, code);
    return Snac(0x17, 0x03, std::move(data));
}

Command LoginTicket(const std::string& uin, const std::string& address,
                    const std::vector<std::uint8_t>& cookie) {
    ByteWriter data;
    data.Tlv(0x0001, uin).Tlv(0x0005, address).Tlv(0x0006, cookie);
    return Snac(0x17, 0x03, std::move(data));
}

Command ServerFamilies(const std::vector<std::uint16_t>& families) {
    ByteWriter data;
    for (const std::uint16_t family : families) {
        data.U16(family);
    }
    return Snac(0x01, 0x03, std::move(data));
}

// The client's requested versions are echoed unchanged, so every version it asks for is granted.
Command VersionsReply(Bytes request) {
    ByteWriter data;
    data.Append(request);
    return Snac(0x01, 0x18, std::move(data));
}

// Both classes start at their max level. The general class uses the TestRateClass defaults,
// whatever the tests set for messages.
Command RateInfoReply(const TestRateClass& messages) {
    ByteWriter data;
    data.U16(2);
    const TestRateClass general{};
    RateClassFields(data, kGeneralClass, general, general.maxLevel);
    RateClassFields(data, kMessageClass, messages, messages.maxLevel);
    data.U16(kGeneralClass).U16(static_cast<std::uint16_t>(std::size(kCommands)));
    for (const auto& [family, subtype] : kCommands) {
        data.U16(family).U16(subtype);
    }
    // The message class holds the single pair SNAC(04,06), which kCommands leaves out, so no
    // command sits in two classes.
    data.U16(kMessageClass).U16(1).U16(0x04).U16(0x06);
    return Snac(0x01, 0x07, std::move(data));
}

// Only the message class is reported, with `level` in place of the current level.
Command RateWarning(std::uint16_t code, const TestRateClass& messages, std::uint32_t level) {
    ByteWriter data;
    data.U16(code);
    RateClassFields(data, kMessageClass, messages, level);
    return Snac(0x01, 0x0A, std::move(data));
}

Command SelfInfo(const std::string& uin) {
    ByteWriter data;
    UserInfoBlock(data, uin, 0);
    return Snac(0x01, 0x0F, std::move(data));
}

// A command with no body, for acknowledgements that carry nothing.
Command EmptyReply(std::uint16_t family, std::uint16_t subtype) {
    return {family, subtype, {}};
}

// Name and TLV block are each prefixed by a big-endian length word; item id and type lie between.
void AppendStoredItem(ByteWriter& data, const StoredItem& item) {
    data.U16(static_cast<std::uint16_t>(item.name.size()))
        .Append(item.name)
        .U16(item.groupId)
        .U16(item.itemId)
        .U16(item.type)
        .U16(static_cast<std::uint16_t>(item.tlvs.size()))
        .Append(item.tlvs);
}

// With SmallTestAccount, Friends gets id 1 and Work id 2; the items are the root (group 0, listing
// 1 and 2), Friends (listing contacts 1 and 2), Work (listing 3), then the three contacts: six
// items. With perPart 4 that gives a part of 4 flagged "more" and a final part of 2.
std::vector<FlaggedCommand> RosterParts(const TestAccount& account, std::size_t perPart) {
    std::vector<StoredItem> items;
    std::map<std::string, std::uint16_t> groupIds;
    ByteWriter rootOrder;
    for (const std::string& group : account.groups) {
        // Group ids start at 1 in display order; 0 stays for the root item.
        const auto id = static_cast<std::uint16_t>(groupIds.size() + 1);
        groupIds[group] = id;
        rootOrder.U16(id);
    }
    items.push_back({"", 0, 0, 1, ByteWriter().Tlv(0x00C8, rootOrder.Data()).Take()});
    std::map<std::uint16_t, ByteWriter> members;
    std::uint16_t nextItem = 1;
    std::vector<StoredItem> buddies;
    for (const TestContact& contact : account.contacts) {
        const auto group = groupIds.find(contact.group);
        // A contact whose group is empty or not in account.groups goes under id 0.
        const std::uint16_t groupId = group == groupIds.end() ? 0 : group->second;
        // Item ids count up over all contacts, not per group; contacts are held back so that the
        // group items, which need complete member lists, come first.
        const std::uint16_t itemId = nextItem++;
        members[groupId].U16(itemId);
        ByteWriter tlvs;
        if (!contact.nickname.empty()) {
            tlvs.Tlv(0x0131, contact.nickname);
        }
        buddies.push_back({contact.uin, groupId, itemId, 0, tlvs.Take()});
    }
    for (const std::string& group : account.groups) {
        const std::uint16_t id = groupIds[group];
        items.push_back({group, id, 0, 1, ByteWriter().Tlv(0x00C8, members[id].Data()).Take()});
    }
    items.insert(items.end(), buddies.begin(), buddies.end());

    std::vector<FlaggedCommand> parts;
    // Each pass writes items [first, last); the part that reaches the last item ends the loop and
    // alone carries the change time and zero flags.
    for (std::size_t first = 0; first < items.size() || parts.empty(); first += perPart) {
        const std::size_t last = std::min(items.size(), first + perPart);
        const bool final = last == items.size();
        ByteWriter data;
        // A zero byte, then the count of items in this part only.
        data.U8(0).U16(static_cast<std::uint16_t>(last - first));
        for (std::size_t i = first; i < last; ++i) {
            AppendStoredItem(data, items[i]);
        }
        if (final) {
            data.U32(0x5F000000);  // time of the last change
        }
        parts.push_back(
            {Snac(0x13, 0x06, std::move(data)), final ? std::uint16_t{0} : kMoreFollowFlag});
        if (final) {
            break;
        }
    }
    return parts;
}

Command UserOnline(const std::string& uin, std::uint32_t status) {
    ByteWriter data;
    UserInfoBlock(data, uin, status);
    return Snac(0x03, 0x0B, std::move(data));
}

// Name, then two zero words: no TLVs follow.
Command UserOffline(const std::string& uin) {
    ByteWriter data;
    data.U8(static_cast<std::uint8_t>(uin.size())).Append(uin).U16(0).U16(0);
    return Snac(0x03, 0x0C, std::move(data));
}

// Two fragments: capabilities (id 5, one byte) and the text (id 1), whose length counts the
// charset and subset words, so "hi" gives 6. The cookie is fixed, so every message carries the
// same one.
Command IncomingMessage(const std::string& from, std::uint16_t charset, Bytes text) {
    ByteWriter fragments;
    fragments.U8(0x05).U8(0x01).U16(1).U8(0x01);
    fragments.U8(0x01).U8(0x01).U16(static_cast<std::uint16_t>(4 + text.size()));
    fragments.U16(charset).U16(0x0000).Append(text);
    ByteWriter data;
    data.U32(0x12345678).U32(0x9ABCDEF0).U16(1);
    UserInfoBlock(data, from, 0);
    data.Tlv(0x0002, fragments.Data());
    return Snac(0x04, 0x07, std::move(data));
}

// Echoes the client's 8-byte cookie, then channel 1 and the recipient name.
Command MessageAck(Bytes cookie, const std::string& to) {
    ByteWriter data;
    data.Append(cookie).U16(1).U8(static_cast<std::uint8_t>(to.size())).Append(to);
    return Snac(0x04, 0x0C, std::move(data));
}

Command MessageError(std::uint16_t code) {
    ByteWriter data;
    data.U16(code);
    return Snac(0x04, 0x01, std::move(data));
}

// Sender uin little-endian, fixed send time fields, the kept type, a zero flags byte, then the
// text with a little-endian length that counts its closing zero. Flagged "more" because
// OfflineDone ends the series.
FlaggedCommand OfflineMessage(const std::string& owner, std::uint16_t sequence,
                              const KeptMessage& kept) {
    ByteWriter body;
    body.U32Le(static_cast<std::uint32_t>(std::stoul(kept.from)))
        .U16Le(2026)
        .U8(1)
        .U8(1)
        .U8(8)
        .U8(30)
        .U8(kept.type)
        .U8(0x00)
        .U16Le(static_cast<std::uint16_t>(kept.text.size() + 1))
        .Append(kept.text)
        .U8(0);
    return {IcqReply(owner, 0x0041, sequence, body), kMoreFollowFlag};
}

// Type 0x42 with a single zero byte.
Command OfflineDone(const std::string& owner, std::uint16_t sequence) {
    ByteWriter body;
    body.U8(0);  // none dropped
    return IcqReply(owner, 0x0042, sequence, body);
}

// The meta subtype goes little-endian before the body, inside an ICQ answer of type 0x07DA.
Command MetaReply(const std::string& owner, std::uint16_t sequence, std::uint16_t subtype,
                  Bytes body) {
    ByteWriter reply;
    reply.U16Le(subtype).Append(body);
    return IcqReply(owner, 0x07DA, sequence, reply);
}

// Unparsable TLVs and a missing TLV 1 both give nullopt.
std::optional<KeyRequestFields> ReadKeyRequest(Bytes data) {
    const auto tlvs = TlvList::Parse(data);
    const auto uin = tlvs ? tlvs->Text(0x0001) : std::nullopt;
    if (!uin) {
        return std::nullopt;
    }
    return KeyRequestFields{*uin};
}

// TLV 1 and TLV 0x25 are required; TLV 0x4C only needs to be present to mark the hash as taken
// over MD5(password).
std::optional<LoginRequestFields> ReadLoginRequest(Bytes data) {
    const auto tlvs = TlvList::Parse(data);
    if (!tlvs || !tlvs->Has(0x0001) || !tlvs->Has(0x0025)) {
        return std::nullopt;
    }
    const Bytes hash = tlvs->Find(0x0025)->value;
    return LoginRequestFields{*tlvs->Text(0x0001), {hash.begin(), hash.end()}, tlvs->Has(0x004C)};
}

// Skips the leading 32-bit word of the hello before its TLVs; a hello without TLV 6 gives nullopt.
std::optional<std::vector<std::uint8_t>> ReadHelloCookie(Bytes payload) {
    ByteReader reader(payload);
    reader.U32();
    const auto tlvs = TlvList::Parse(reader.Rest());
    const Tlv* cookie = tlvs ? tlvs->Find(0x0006) : nullptr;
    if (!cookie) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(cookie->value.begin(), cookie->value.end());
}

// The status word is TLV 6; nullopt when it is missing or the TLVs do not parse.
std::optional<std::uint32_t> ReadStatus(Bytes data) {
    const auto tlvs = TlvList::Parse(data);
    return tlvs ? tlvs->U32(0x0006) : std::nullopt;
}

// Cookie, channel and recipient are read first and checked once through Failed; only channel 1
// with a fragment TLV 2 is accepted.
std::optional<std::pair<SentMessage, std::vector<std::uint8_t>>> ReadSentMessage(Bytes data) {
    ByteReader reader(data);
    const Bytes cookie = reader.Take(8);
    const std::uint16_t channel = reader.U16();
    SentMessage message;
    message.to = AsString(reader.TakeU8Sized());
    const auto tlvs = TlvList::Parse(reader.Rest());
    if (reader.Failed() || channel != 1 || !tlvs || !tlvs->Has(0x0002)) {
        return std::nullopt;
    }
    message.askedForAck = tlvs->Has(0x0003);
    message.storeIfOffline = tlvs->Has(0x0006);
    ByteReader fragments(tlvs->Find(0x0002)->value);
    while (!fragments.AtEnd()) {
        // Each fragment is an id byte, a skipped byte and a length-prefixed body; only text
        // fragments (id 1) are read, and a later one replaces an earlier one.
        const std::uint8_t id = fragments.U8();
        fragments.U8();
        ByteReader fragment(fragments.TakeU16Sized());
        if (id == 0x01) {
            message.charset = fragment.U16();
            fragment.U16();
            const Bytes text = fragment.Rest();
            // Charset 2 is big-endian UTF-16: 00 41 00 42 gives u"AB", and an odd last byte is
            // dropped. Other charsets widen each byte as it is.
            if (message.charset == 0x0002) {
                for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
                    message.text += static_cast<char16_t>((text[i] << 8) | text[i + 1]);
                }
            } else {
                message.text.assign(text.begin(), text.end());
            }
        }
    }
    // A fragment list cut short refuses the whole message, even when text was already read.
    if (fragments.Failed()) {
        return std::nullopt;
    }
    return std::pair{message, std::vector<std::uint8_t>(cookie.begin(), cookie.end())};
}

// Skips the envelope's length word and owner uin; `rest` is everything after the sequence, checked
// through Failed only after all reads.
std::optional<IcqRequestFields> ReadIcqRequest(Bytes data) {
    const auto tlvs = TlvList::Parse(data);
    const Tlv* envelope = tlvs ? tlvs->Find(0x0001) : nullptr;
    if (!envelope) {
        return std::nullopt;
    }
    ByteReader reader(envelope->value);
    reader.U16Le();
    reader.U32Le();
    IcqRequestFields fields;
    fields.type = reader.U16Le();
    fields.sequence = reader.U16Le();
    const Bytes rest = reader.Rest();
    fields.rest.assign(rest.begin(), rest.end());
    if (reader.Failed()) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace protocol::oscar::testing
