// FLAP frames, SNAC headers and TLV lists as they come off the wire: whole, in pieces,
// cut short, or not frames at all.
#include <gtest/gtest.h>

#include <vector>

#include "oscar/byte_writer.h"
#include "oscar/flap.h"
#include "oscar/snac.h"
#include "oscar/tlv.h"

namespace protocol::oscar {
namespace {

using ByteVector = std::vector<std::uint8_t>;

// Two frames are joined into one 19-byte stream (a 6-byte header plus 4 bytes, then a 6-byte
// header plus 3 bytes). The stream is then decoded in pieces of 1 byte, of 5 bytes and all at
// once, so the decoder must keep a half-read header or payload between Feed calls.
TEST(FlapTest, FramesComeOutWholeHoweverTheBytesArrive) {
    ByteVector stream = EncodeFlap(FlapChannel::SignOn, 0x1234, ByteVector{0, 0, 0, 1});
    const ByteVector second = EncodeFlap(FlapChannel::Data, 0x1235, ByteVector{9, 8, 7});
    stream.insert(stream.end(), second.begin(), second.end());
    // The header is the 0x2A marker, the channel (SignOn is 1), the sequence 0x1234 as big-endian
    // 0x12 0x34, and the payload length 4 in bytes 4 and 5, of which only the low byte is checked
    // here.
    EXPECT_EQ(stream[0], 0x2A);
    EXPECT_EQ(stream[1], 1);
    EXPECT_EQ(stream[2], 0x12);
    EXPECT_EQ(stream[3], 0x34);
    EXPECT_EQ(stream[5], 4);

    // With pieces of 5 the feeds are [0,5), [5,10), [10,15) and [15,19). Both headers are split:
    // the first one at byte 5, and the second one, which starts at byte 10, at byte 15.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        FlapDecoder decoder;
        std::vector<FlapFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // std::min shortens the last piece to what is left of the stream; for pieces of 5 it
            // is 4 bytes.
            decoder.Feed(Bytes(stream).subspan(at, std::min(piece, stream.size() - at)));
            // Next is drained after every Feed because one feed can complete zero, one or two
            // frames.
            while (auto frame = decoder.Next()) {
                frames.push_back(std::move(*frame));
            }
        }
        ASSERT_EQ(frames.size(), 2u) << "pieces of " << piece;
        EXPECT_EQ(frames[0].channel, 1);
        EXPECT_EQ(frames[0].sequence, 0x1234);
        EXPECT_EQ(frames[0].payload, (ByteVector{0, 0, 0, 1}));
        EXPECT_EQ(frames[1].payload, (ByteVector{9, 8, 7}));
        EXPECT_FALSE(decoder.Broken());
    }
}

// The first byte 'G' is not the 0x2A marker, so nothing is decoded and the decoder marks itself
// broken.
TEST(FlapTest, ABytesThatIsNoMarkerBreaksTheStreamForGood) {
    FlapDecoder decoder;
    const std::string junk = "GET / HTTP/1.0\r\n";
    decoder.Feed(AsBytes(junk));
    EXPECT_FALSE(decoder.Next());
    EXPECT_TRUE(decoder.Broken());
    // A good frame afterwards is not taken: the stream is out of step.
    decoder.Feed(EncodeFlap(FlapChannel::KeepAlive, 1, {}));
    EXPECT_FALSE(decoder.Next());
}

TEST(FlapTest, ALongAnnouncedFrameWaitsWithoutGrowingPastIt) {
    FlapDecoder decoder;
    // The header announces a payload of 0xFFFF bytes. Only 1000 bytes follow, so no frame is
    // complete, and the decoder still waits instead of treating the length as an error.
    decoder.Feed(ByteVector{0x2A, 2, 0, 1, 0xFF, 0xFF});  // 65535 bytes announced
    decoder.Feed(ByteVector(1000, 0x55));
    EXPECT_FALSE(decoder.Next());
    EXPECT_FALSE(decoder.Broken());
}

TEST(SnacTest, HeaderPrefixBlockAndShortPayloads) {
    // EncodeSnac writes family, subtype, flags and request id, then the data; ParseSnac must give
    // back each field, with data holding only the bytes after the 10-byte header.
    const ByteVector plain = EncodeSnac(0x0004, 0x0007, 0x01020304, ByteVector{0xAA, 0xBB});
    const auto snac = ParseSnac(plain);
    ASSERT_TRUE(snac);
    EXPECT_EQ(snac->family, 4);
    EXPECT_EQ(snac->subtype, 7);
    EXPECT_EQ(snac->requestId, 0x01020304u);
    EXPECT_EQ(ByteVector(snac->data.begin(), snac->data.end()), (ByteVector{0xAA, 0xBB}));

    // Flag 0x8000: a length-prefixed block comes first and is skipped.
    ByteWriter prefixed;
    // The bytes are: family 0x13, subtype 6, flags 0x8001, request id 7, then a block of length 2
    // holding 0x0001, then the data byte 0xCC. Because bit 0x8000 is set, the block is skipped and
    // the data is only 0xCC.
    prefixed.U16(0x13).U16(0x06).U16(0x8001).U32(7).U16(2).U16(0x0001).U8(0xCC);
    const auto withBlock = ParseSnac(prefixed.Data());
    ASSERT_TRUE(withBlock);
    EXPECT_EQ(withBlock->flags, 0x8001);
    EXPECT_EQ(ByteVector(withBlock->data.begin(), withBlock->data.end()), (ByteVector{0xCC}));

    // Cut short: the header, or the announced block.
    EXPECT_FALSE(ParseSnac(ByteVector{0, 1, 0, 3}));
    ByteWriter cutBlock;
    // The block announces 50 bytes but only one byte follows, so the parse must fail instead of
    // reading past the buffer.
    cutBlock.U16(1).U16(3).U16(0x8000).U32(0).U16(50).U8(1);
    EXPECT_FALSE(ParseSnac(cutBlock.Data()));
}

TEST(TlvTest, EveryLengthIsCheckedAgainstItsBuffer) {
    ByteWriter good;
    // Each TLV is a 16-bit type, a 16-bit length and the value. TLV 2 has an empty value and must
    // still be listed and found by Has.
    good.Tlv(1, std::string_view("100200300")).TlvU16(8, 5).TlvU32(6, 0x00010020).Tlv(2, Bytes{});
    const auto list = TlvList::Parse(good.Data());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->All().size(), 4u);
    EXPECT_EQ(list->Text(1), "100200300");
    EXPECT_EQ(list->U16(8), 5);
    EXPECT_EQ(list->U32(6), 0x00010020u);
    EXPECT_TRUE(list->Has(2));
    // A number of the wrong size is no number.
    EXPECT_FALSE(list->U16(6));
    EXPECT_FALSE(list->U32(8));

    struct CutCase {
        const char* what;
        ByteVector bytes;
    };
    // Each case ends early in a different place: a length of 9 with only 2 value bytes, a header
    // cut after 3 of its 4 bytes, and a single byte.
    const CutCase cut[] = {
        {"length past the end", {0, 1, 0, 9, 'a', 'b'}},
        {"half a header", {0, 1, 0}},
        {"one byte", {7}},
    };
    for (const auto& [what, bytes] : cut) {
        EXPECT_FALSE(TlvList::Parse(bytes)) << what;
    }
}

TEST(TlvTest, ACountedBlockStopsAtItsCountAndFailsWhenTheBufferEndsFirst) {
    ByteWriter data;
    // Two TLVs are followed by one stray byte, 0x77, which is not part of any TLV.
    data.TlvU16(1, 1).TlvU16(2, 2).U8(0x77);
    ByteReader reader(data.Data());
    const auto two = TlvList::ParseCounted(reader, 2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->All().size(), 2u);
    // Reading 0x77 next shows that ParseCounted stopped after exactly two TLVs and left the reader
    // just behind them.
    EXPECT_EQ(reader.U8(), 0x77);

    ByteReader huge(data.Data());
    // Past the two TLVs only the byte 0x77 is left, so the third TLV header cannot be read. The
    // whole parse fails and the reader stays in its failed state.
    EXPECT_FALSE(TlvList::ParseCounted(huge, 60000));
    EXPECT_TRUE(huge.Failed());
}

}  // namespace
}  // namespace protocol::oscar
