// The authorization exchange: what the client asks, how it answers the challenge, and
// how it reads the server's verdict.
#include <gtest/gtest.h>

#include "oscar/byte_writer.h"
#include "oscar/families.h"
#include "oscar/md5.h"
#include "oscar/sign_on.h"
#include "oscar/tlv.h"

namespace protocol::oscar {
namespace {

// Checks the request's family and subtype, the username in TLV 0x0001, the flag TLV 0x004C, the
// hash in 0x0025 and that the plaintext password never appears in the payload.
TEST(SignOnTest, LoginRequestAnswersTheChallengeOverTheDigestAndNeverHoldsThePassword) {
    const std::string password = "p4ssw0rd!";
    // Only this digest reaches LoginRequest, so the request builder never gets the plaintext
    // password.
    const PasswordDigest digest = DigestOfPassword(password);
    const Command request = LoginRequest("100200300", "KEY123", digest);
    EXPECT_EQ(request.family, family::kAuthorization);
    EXPECT_EQ(request.subtype, auth::kLoginRequest);

    const auto tlvs = TlvList::Parse(request.data);
    ASSERT_TRUE(tlvs);
    EXPECT_EQ(tlvs->Text(0x0001), "100200300");
    // Only the presence of 0x004C is checked here, not its value.
    EXPECT_TRUE(tlvs->Has(0x004C)) << "announces the answer form over MD5(password)";
    // MD5(key, MD5(password), the fixed string), computed here in one go.
    const std::string joined =
        "KEY123" + std::string(digest.begin(), digest.end()) + "AOL Instant Messenger (SM)";
    // The expected value hashes one buffer in the order key, password digest, fixed string, so a
    // reordered or missing part gives a different hash.
    const Md5Digest expected = Md5Of(AsBytes(joined));
    const Tlv* hash = tlvs->Find(0x0025);
    ASSERT_TRUE(hash);
    // The four-iterator std::equal also compares lengths, so a truncated or padded hash fails.
    EXPECT_TRUE(
        std::equal(hash->value.begin(), hash->value.end(), expected.begin(), expected.end()));
    const std::string wire(request.data.begin(), request.data.end());
    // This searches the whole payload as raw bytes, so the password would be caught in any TLV,
    // not only in 0x0025.
    EXPECT_EQ(wire.find(password), std::string::npos);
}

TEST(SignOnTest, KeyRequestAndReply) {
    const Command request = KeyRequest("100200300");
    const auto tlvs = TlvList::Parse(request.data);
    ASSERT_TRUE(tlvs);
    EXPECT_EQ(tlvs->Text(0x0001), "100200300");

    // The key reply is a 16-bit length followed by that many bytes; a length of 40 with only four
    // bytes present must give no key.
    EXPECT_EQ(ParseKeyReply(ByteWriter().U16(4).Append(std::string_view("abcd")).Data()), "abcd");
    EXPECT_FALSE(ParseKeyReply(ByteWriter().U16(40).Append(std::string_view("abcd")).Data()));
}

TEST(SignOnTest, LoginReplyGivesTheServiceOrWhyNot) {
    ByteWriter ticket;
    // TLV 0x0005 holds "host:port" and is split into host and port 5191, and 0x0006 holds the
    // cookie.
    ticket.Tlv(0x0001, std::string_view("100200300"))
        .Tlv(0x0005, std::string_view("bos.example.net:5191"))
        .Tlv(0x0006, std::string_view("COOKIE"));
    const auto granted = ParseLoginReply(ticket.Data());
    ASSERT_TRUE(granted && std::holds_alternative<ServiceTicket>(*granted));
    const auto& service = std::get<ServiceTicket>(*granted);
    EXPECT_EQ(service.host, "bos.example.net");
    EXPECT_EQ(service.port, 5191);
    EXPECT_EQ(std::string(service.cookie.begin(), service.cookie.end()), "COOKIE");

    struct ErrorCase {
        std::uint16_t code;
        LoginRefusal rejection;
    };
    // Several error codes in TLV 0x0008 map to the same refusal, and 0x001B maps to Other.
    const ErrorCase errors[] = {
        {0x0001, LoginRefusal::WrongPassword}, {0x0004, LoginRefusal::WrongPassword},
        {0x0005, LoginRefusal::WrongPassword}, {0x0007, LoginRefusal::WrongPassword},
        {0x0018, LoginRefusal::RateLimited},   {0x001D, LoginRefusal::RateLimited},
        {0x001B, LoginRefusal::Other},
    };
    for (const auto& [code, rejection] : errors) {
        ByteWriter error;
        error.Tlv(0x0001, std::string_view("100200300")).TlvU16(0x0008, code);
        const auto reply = ParseLoginReply(error.Data());
        // Streaming the code into the message shows which case failed.
        ASSERT_TRUE(reply && std::holds_alternative<LoginRefusal>(*reply)) << code;
        EXPECT_EQ(std::get<LoginRefusal>(*reply), rejection) << code;
    }

    // Neither a ticket nor an error, or a ticket without its cookie, is no answer.
    EXPECT_FALSE(ParseLoginReply(ByteWriter().Tlv(1, std::string_view("1")).Data()));
    // "h:1" is a well-formed host and port, so only the missing 0x0006 cookie rejects this reply.
    EXPECT_FALSE(ParseLoginReply(ByteWriter().Tlv(5, std::string_view("h:1")).Data()));
}

}  // namespace
}  // namespace protocol::oscar
