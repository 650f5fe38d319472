// The server's side of the commands: what the test server sends, and how it reads what a
// client sends. Written from the protocol's documented layouts, apart from the client's
// own builders, so that a client fault does not hide behind the same fault here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "oscar/byte_reader.h"
#include "oscar/byte_writer.h"
#include "oscar/command.h"
#include "test_world.h"

namespace protocol::oscar::testing {

// A command and the SNAC flags it goes with.
struct FlaggedCommand {
    Command command;
    std::uint16_t flags = 0;
};
inline constexpr std::uint16_t kMoreFollowFlag = 0x0001;

Command KeyReply(const std::string& key);
Command LoginError(const std::string& uin, std::uint16_t code);
Command LoginTicket(const std::string& uin, const std::string& address,
                    const std::vector<std::uint8_t>& cookie);
// The families a main service offers; by default those of an ICQ server.
Command ServerFamilies(const std::vector<std::uint16_t>& families = {0x01, 0x02, 0x03, 0x04, 0x09,
                                                                     0x13, 0x15});
Command VersionsReply(Bytes request);
Command RateInfoReply(const TestRateClass& messages);
Command RateWarning(std::uint16_t code, const TestRateClass& messages, std::uint32_t level);
Command SelfInfo(const std::string& uin);
Command EmptyReply(std::uint16_t family, std::uint16_t subtype);
// One item of the stored list, as a list part or a change command carries it.
struct StoredItem {
    std::string name;
    std::uint16_t groupId = 0;
    std::uint16_t itemId = 0;
    std::uint16_t type = 0;  // 0 a contact, 1 a group
    std::vector<std::uint8_t> tlvs;
};
void AppendStoredItem(ByteWriter& data, const StoredItem& item);
// The account's list; parts of at most `perPart` items, all but the last flagged "more".
std::vector<FlaggedCommand> RosterParts(const TestAccount& account, std::size_t perPart);
Command UserOnline(const std::string& uin, std::uint32_t status);
Command UserOffline(const std::string& uin);
Command IncomingMessage(const std::string& from, std::uint16_t charset, Bytes text);
Command MessageAck(Bytes cookie, const std::string& to);
inline constexpr std::uint16_t kRecipientNotLoggedOn = 0x0004;
// SNAC(04,01) with its error code.
Command MessageError(std::uint16_t code);
FlaggedCommand OfflineMessage(const std::string& owner, std::uint16_t sequence,
                              const KeptMessage& kept);
Command OfflineDone(const std::string& owner, std::uint16_t sequence);
// SNAC(15,03) meta answer `subtype` to the request `sequence`, `body` after the subtype.
Command MetaReply(const std::string& owner, std::uint16_t sequence, std::uint16_t subtype,
                  Bytes body);

// What the client sent.
struct KeyRequestFields {
    std::string uin;
};
struct LoginRequestFields {
    std::string uin;
    std::vector<std::uint8_t> hash;
    bool digestedPassword = false;  // TLV 0x4C: the hash is over MD5(password)
};
struct IcqRequestFields {
    std::uint16_t type = 0;
    std::uint16_t sequence = 0;
    std::vector<std::uint8_t> rest;  // after the sequence
};
std::optional<KeyRequestFields> ReadKeyRequest(Bytes data);
std::optional<LoginRequestFields> ReadLoginRequest(Bytes data);
// The cookie of a main-service hello; nullopt for a plain hello.
std::optional<std::vector<std::uint8_t>> ReadHelloCookie(Bytes payload);
std::optional<std::uint32_t> ReadStatus(Bytes data);
// The message and its cookie.
std::optional<std::pair<SentMessage, std::vector<std::uint8_t>>> ReadSentMessage(Bytes data);
std::optional<IcqRequestFields> ReadIcqRequest(Bytes data);

}  // namespace protocol::oscar::testing
