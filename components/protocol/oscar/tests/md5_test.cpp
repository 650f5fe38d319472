// The test suite of RFC 1321, fed whole and in uneven pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "oscar/byte_writer.h"
#include "oscar/md5.h"

namespace protocol::oscar {
namespace {

// Each digest byte becomes two lowercase hex digits; the 3-byte buffer holds the two digits and
// snprintf's terminating zero.
std::string Hex(const Md5Digest& digest) {
    std::string hex;
    for (const std::uint8_t byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

struct Md5Case {
    std::string input;
    std::string digest;
};

// Each input is paired with its expected MD5 digest in lowercase hex, so it can be compared
// directly with Hex.
const Md5Case kRfcSuite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Each input is also fed in 7-byte pieces, so 64-byte block boundaries fall inside a piece. The
// empty input makes no Update call at all, and Finish alone must still give its digest.
TEST(Md5Test, RfcSuiteWholeAndInPieces) {
    for (const auto& [input, digest] : kRfcSuite) {
        EXPECT_EQ(Hex(Md5Of(AsBytes(input))), digest) << input;
        Md5 pieces;
        for (std::size_t at = 0; at < input.size(); at += 7) {
            pieces.Update(AsBytes(std::string_view(input).substr(at, 7)));
        }
        EXPECT_EQ(Hex(pieces.Finish()), digest) << input << " in pieces";
    }
}

TEST(Md5Test, InputsAroundTheBlockPaddingBoundary) {
    // 55, 56 and 64 bytes: the length field fits, just does not fit, or needs a new block.
    EXPECT_EQ(Hex(Md5Of(AsBytes(std::string(55, 'a')))), "ef1772b6dff9a122358552954ad0df65");
    // 56 bytes plus the 0x80 padding byte leaves 7 bytes of the block, fewer than the 8-byte
    // length field, so the padding spills into a second 64-byte block.
    EXPECT_EQ(Hex(Md5Of(AsBytes(std::string(56, 'a')))), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Hex(Md5Of(AsBytes(std::string(64, 'a')))), "014842d480b571495a4a0363793f7367");
}

}  // namespace
}  // namespace protocol::oscar
