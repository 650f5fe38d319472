/*
 * Builds and reads the commands of the authorization exchange. KeyRequest asks for a challenge
 * key, ParseKeyReply reads it, and LoginRequest answers it with ChallengeAnswer over the stored
 * password digest, together with the client's identifying TLVs. ParseLoginReply turns the server's
 * answer into either a ticket, naming the main service's host, port and cookie, or a refusal
 * mapped by RefusalOf. Hello and HelloWithCookie make the first payload on each connection, and
 * SignOffReason reads why the service ended a session.
 */
#include "oscar/sign_on.h"

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/flap.h"
#include "oscar/tlv.h"
#include "platform/host_port.h"

namespace protocol::oscar {

namespace {

// Hashed after the key and the password digest, so it must match the string the server uses byte
// for byte.
constexpr std::string_view kChallengeSuffix = "AOL Instant Messenger (SM)";

// TLV types of the authorization family.
constexpr std::uint16_t kScreenNameTlv = 0x01;
constexpr std::uint16_t kClientNameTlv = 0x03;
constexpr std::uint16_t kServiceAddressTlv = 0x05;
constexpr std::uint16_t kCookieTlv = 0x06;
constexpr std::uint16_t kErrorTlv = 0x08;
constexpr std::uint16_t kDisconnectReasonTlv = 0x09;
// This is a value carried in the disconnect-reason TLV, not a TLV type.
constexpr std::uint16_t kSignedOnElsewhere = 0x0001;
constexpr std::uint16_t kCountryTlv = 0x0E;
constexpr std::uint16_t kLanguageTlv = 0x0F;
constexpr std::uint16_t kDistributionTlv = 0x14;
constexpr std::uint16_t kClientIdTlv = 0x16;
constexpr std::uint16_t kMajorVersionTlv = 0x17;
constexpr std::uint16_t kMinorVersionTlv = 0x18;
constexpr std::uint16_t kLesserVersionTlv = 0x19;
constexpr std::uint16_t kBuildTlv = 0x1A;
constexpr std::uint16_t kPasswordHashTlv = 0x25;
constexpr std::uint16_t kKeyRequestFlagsA = 0x4B;
constexpr std::uint16_t kDigestedPasswordTlv = 0x4C;
constexpr std::uint16_t kKeyRequestFlagsB = 0x5A;

// The client introduces itself with the numbers of the ICQ clients of its time, which the
// servers know; the name says which program it really is.
constexpr std::string_view kClientName = "NUV ICQ for Pocket PC";
constexpr std::uint16_t kClientId = 0x010A;
constexpr std::uint16_t kMajorVersion = 5;
constexpr std::uint16_t kMinorVersion = 37;
constexpr std::uint16_t kLesserVersion = 1;
constexpr std::uint16_t kBuild = 3728;
constexpr std::uint32_t kDistribution = 0x55;

// Error codes of the login reply.
constexpr std::uint16_t kErrorBadUin = 0x01;
constexpr std::uint16_t kErrorPasswordA = 0x04;
constexpr std::uint16_t kErrorPasswordB = 0x05;
constexpr std::uint16_t kErrorNoSuchUinA = 0x07;
constexpr std::uint16_t kErrorNoSuchUinB = 0x08;
constexpr std::uint16_t kErrorRateA = 0x18;
constexpr std::uint16_t kErrorRateB = 0x1D;

}  // namespace

// The result is what LoginRequest takes, so the plain password is not needed after this.
PasswordDigest DigestOfPassword(std::string_view password) {
    return Md5Of(AsBytes(password));
}

Md5Digest ChallengeAnswer(std::string_view key, const PasswordDigest& password) {
    // The order is key, then password digest, then suffix; any other order gives a different
    // digest.
    return Md5().Update(AsBytes(key)).Update(password).Update(AsBytes(kChallengeSuffix)).Finish();
}

Command KeyRequest(std::string_view uin) {
    ByteWriter data;
    data.Tlv(kScreenNameTlv, uin).Tlv(kKeyRequestFlagsA, Bytes{}).Tlv(kKeyRequestFlagsB, Bytes{});
    return {family::kAuthorization, auth::kKeyRequest, data.Take()};
}

Command LoginRequest(std::string_view uin, std::string_view key, const PasswordDigest& password) {
    const Md5Digest answer = ChallengeAnswer(key, password);
    ByteWriter data;
    // TLV 0x4C is sent empty to announce that the hash in 0x25 is made from the password's MD5 and
    // not from the password itself.
    data.Tlv(kScreenNameTlv, uin)
        .Tlv(kClientNameTlv, kClientName)
        .Tlv(kPasswordHashTlv, answer)
        .Tlv(kDigestedPasswordTlv, Bytes{})
        .TlvU16(kClientIdTlv, kClientId)
        .TlvU16(kMajorVersionTlv, kMajorVersion)
        .TlvU16(kMinorVersionTlv, kMinorVersion)
        .TlvU16(kLesserVersionTlv, kLesserVersion)
        .TlvU16(kBuildTlv, kBuild)
        .TlvU32(kDistributionTlv, kDistribution)
        .Tlv(kLanguageTlv, std::string_view("en"))
        .Tlv(kCountryTlv, std::string_view("us"));
    return {family::kAuthorization, auth::kLoginRequest, data.Take()};
}

std::optional<std::string> ParseKeyReply(Bytes data) {
    ByteReader reader(data);
    // The key is a 16-bit length followed by that many bytes; a buffer too short for them leaves
    // the reader failed.
    const Bytes key = reader.TakeU16Sized();
    if (reader.Failed()) {
        return std::nullopt;
    }
    return AsString(key);
}

// Bad-UIN, wrong-password and unknown-UIN codes all give WrongPassword, and codes not listed give
// Other.
LoginRefusal RefusalOf(std::uint16_t errorCode) {
    switch (errorCode) {
        case kErrorBadUin:
        case kErrorPasswordA:
        case kErrorPasswordB:
        case kErrorNoSuchUinA:
        case kErrorNoSuchUinB:
            return LoginRefusal::WrongPassword;
        case kErrorRateA:
        case kErrorRateB:
            return LoginRefusal::RateLimited;
        default:
            return LoginRefusal::Other;
    }
}

SignOffCause SignOffReason(Bytes tlvs) {
    const auto list = TlvList::Parse(tlvs);
    const auto reason = list ? list->U16(kDisconnectReasonTlv) : std::nullopt;
    // No reason TLV, unreadable TLVs or any other reason all give Unsaid.
    return reason == kSignedOnElsewhere ? SignOffCause::SignedOnElsewhere : SignOffCause::Unsaid;
}

std::optional<LoginReply> ParseLoginReply(Bytes tlvs) {
    const auto list = TlvList::Parse(tlvs);
    if (!list) {
        return std::nullopt;
    }
    // An error TLV wins even when a ticket is also present.
    if (const auto error = list->U16(kErrorTlv)) {
        return RefusalOf(*error);
    }
    const auto address = list->Text(kServiceAddressTlv);
    const Tlv* cookie = list->Find(kCookieTlv);
    // A ticket needs both the address and a non-empty cookie; lacking either, the reply is treated
    // as unreadable.
    if (!address || !cookie || cookie->value.empty()) {
        return std::nullopt;
    }
    // kDefaultPort fills in when the address names no port.
    const auto hostPort = platform::inet::ParseHostPort(*address, kDefaultPort);
    if (!hostPort) {
        return std::nullopt;
    }
    return ServiceTicket{hostPort->first, hostPort->second,
                         std::vector<std::uint8_t>(cookie->value.begin(), cookie->value.end())};
}

std::vector<std::uint8_t> Hello() {
    // Only the FLAP version with no TLVs, as sent on the authorization connection.
    return ByteWriter().U32(kFlapVersion).Take();
}

std::vector<std::uint8_t> HelloWithCookie(Bytes cookie) {
    ByteWriter hello;
    hello.U32(kFlapVersion).Tlv(kCookieTlv, cookie);
    return hello.Take();
}

}  // namespace protocol::oscar
