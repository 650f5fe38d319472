// Messages on the wire: the documented example frames, the character sets both ways, HTML
// from other clients and the messages kept while the user was offline.
#include <gtest/gtest.h>

#include <vector>

#include "oscar/away_messages.h"
#include "oscar/byte_writer.h"
#include "oscar/flap.h"
#include "oscar/instant_messages.h"
#include "oscar/message_text.h"
#include "oscar/offline_messages.h"
#include "oscar/snac.h"
#include "oscar/typing_notices.h"

namespace protocol::oscar {
namespace {

using ByteVector = std::vector<std::uint8_t>;

// The SNAC data of a frame written as hex, as the protocol documentation shows frames.
ByteVector SnacDataOf(std::string_view hex) {
    // The hex is read two digits at a time, with spaces skipped. Then the first 16 bytes, which
    // are the frame and SNAC headers, are dropped, so what remains is the SNAC data that the
    // parsers and command builders work with.
    ByteVector bytes;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    // Frame header (6 bytes) and SNAC header (10 bytes).
    return ByteVector(bytes.begin() + 16, bytes.end());
}

TEST(InstantMessageTest, ChannelOneMessageMatchesTheDocumentedFrame) {
    // A documented channel 1 message to 1000000 (with TLV 6, without TLV 3).
    const ByteVector documented = SnacDataOf(
        "2a 02 23 6c 00 47 00 04 00 06 00 00 00 01 00 06 67 c3 15 01 3d 3a 00 00 00 01 07 31 30 "
        "30 30 30 30 30 00 02 00 23 05 01 00 01 01 01 01 00 1a 00 00 ff ff 74 65 73 74 20 63 68 "
        "61 6e 6e 65 6c 20 31 20 6d 65 73 73 61 67 65 00 06 00 00");
    // The cookie and the recipient are those of the documented frame, so the bytes up to the
    // message data can be compared directly.
    const Command ours =
        SendMessageCommand(0x67c315013d3a0000, "1000000", u"test channel 1 message");
    // Everything up to the message data is the same; ours also asks for the server's
    // acknowledgement (TLV 3) before asking to keep it for an offline contact (TLV 6).
    const std::size_t messageEnd = documented.size() - 4;
    ASSERT_GE(ours.data.size(), messageEnd);
    EXPECT_EQ(ByteVector(ours.data.begin(), ours.data.begin() + messageEnd),
              ByteVector(documented.begin(), documented.begin() + messageEnd));
    EXPECT_EQ(ByteVector(ours.data.begin() + messageEnd, ours.data.end()),
              (ByteVector{0, 3, 0, 0, 0, 6, 0, 0}));
}

TEST(InstantMessageTest, NonAsciiTextGoesAsUcs2BigEndian) {
    // ü and ß are not ASCII, so the whole text goes as UCS-2. That is 9 units or 18 bytes, and the
    // fragment length is 4 + 18 = 22, counting the charset and language words.
    const Command command = SendMessageCommand(1, "281045", u"Grüße :-)");
    // The text fragment: 01 01 length, charset 0002, language 0000, then the UCS-2 text.
    const ByteVector expectedStart{0x01, 0x01, 0x00, 4 + 18, 0x00, 0x02, 0x00, 0x00, 0x00, 'G'};
    const auto at = std::search(command.data.begin(), command.data.end(), expectedStart.begin(),
                                expectedStart.end());
    ASSERT_NE(at, command.data.end());
    // Skipping 8 bytes passes 01 01, the length, the charset and the language. Bytes 4 to 7 are
    // then the third and fourth units, ü as 0x00FC and ß as 0x00DF.
    const ByteVector text(at + 8, at + 8 + 18);
    EXPECT_EQ(text[4], 0x00);
    EXPECT_EQ(text[5], 0xFC);  // ü
    EXPECT_EQ(text[6], 0x00);
    EXPECT_EQ(text[7], 0xDF);  // ß
}

// An incoming channel 1 or 4 message from 281045, built as a server sends it.
ByteVector Incoming(std::uint16_t channel, const ByteVector& messageTlvs) {
    // The layout is an 8-byte cookie (1 and 2), the channel, the UIN with a one-byte length, two
    // 16-bit fields 0 and 1, one TLV 6, and then the message TLVs given by the caller.
    ByteWriter data;
    data.U32(1).U32(2).U16(channel);
    data.U8(6).Append(std::string_view("281045")).U16(0).U16(1).TlvU32(0x0006, 0x00000001);
    data.Append(messageTlvs);
    return data.Take();
}

// The text sits inside TLV 2 after a 05 01 fragment of length 1. Its own 01 01 fragment length is
// 4 plus the text, covering the charset and language words before it.
ByteVector ChannelOne(std::uint16_t charset, const ByteVector& text) {
    ByteWriter fragments;
    fragments.U8(5).U8(1).U16(1).U8(1);
    fragments.U8(1).U8(1).U16(static_cast<std::uint16_t>(4 + text.size())).U16(charset).U16(0);
    fragments.Append(text);
    return ByteWriter().Tlv(0x0002, fragments.Data()).Take();
}

// Each case checks how declared charset and bytes map to text. An odd trailing UCS-2 byte is
// dropped. Bytes declared as ASCII are read as UTF-8 when they form valid UTF-8, and otherwise as
// ISO-8859-1. An unknown charset is read as ISO-8859-1.
TEST(InstantMessageTest, IncomingTextInEveryCharacterSet) {
    struct Case {
        const char* what;
        std::uint16_t charset;
        ByteVector bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"ASCII", 0x0000, {'h', 'i'}, u"hi"},
        {"UCS-2", 0x0002, {0x04, 0x1F, 0x04, 0x40, 0x00, 0x21}, u"Пр!"},
        {"UCS-2 with a stray last byte", 0x0002, {0x00, 'a', 0x00}, u"a"},
        {"ISO-8859-1", 0x0003, {'c', 'a', 'f', 0xE9}, u"café"},
        {"UTF-8 declared as ASCII", 0x0000, {'c', 'a', 'f', 0xC3, 0xA9}, u"café"},
        {"8-bit declared as ASCII", 0x0000, {'c', 'a', 'f', 0xE9}, u"café"},
        {"unknown set read as ISO-8859-1", 0x0099, {0xE9}, u"é"},
    };
    for (const auto& [what, charset, bytes, text] : cases) {
        const auto message = ParseReceivedMessage(Incoming(1, ChannelOne(charset, bytes)));
        ASSERT_TRUE(message) << what;
        EXPECT_EQ(message->uin, "281045") << what;
        EXPECT_EQ(message->text, text) << what;
    }
}

TEST(InstantMessageTest, AutomaticAnswerIsMarkedBothWaysAndNeverKeptOffline) {
    const Command ours = SendMessageCommand(1, "281045", u"Back at five", MessageKind::Automatic);
    // The ending is TLV 3 and TLV 4, both empty. There is no TLV 6, since an automatic answer is
    // not kept for an offline contact.
    const ByteVector ending{0, 3, 0, 0, 0, 4, 0, 0};
    ASSERT_GE(ours.data.size(), ending.size());
    EXPECT_EQ(ByteVector(ours.data.end() - 8, ours.data.end()), ending)
        << "acknowledged, marked automatic, and without the request to keep it (TLV 6)";

    const ByteVector text = ChannelOne(0x0000, {'h', 'i'});
    ByteVector marked = text;
    // An empty TLV 4 after the text TLV is what marks an incoming message as automatic; without
    // it, the same text reads as written.
    const ByteVector autoResponse{0, 4, 0, 0};
    marked.insert(marked.end(), autoResponse.begin(), autoResponse.end());
    const auto automatic = ParseReceivedMessage(Incoming(1, marked));
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(automatic->automatic);
    EXPECT_EQ(automatic->text, u"hi");
    const auto written = ParseReceivedMessage(Incoming(1, text));
    ASSERT_TRUE(written);
    EXPECT_FALSE(written->automatic);
}

TEST(InstantMessageTest, HtmlFromOtherClientsArrivesAsPlainText) {
    const std::string html =
        "<HTML><BODY ichatballooncolor=\"#7BB5EE\"><FONT FACE=\"Arial\">Tom &amp; Jerry &lt;3"
        "<BR>second line &#233;</FONT></BODY></HTML>";
    // Tags are dropped and <BR> becomes a newline. The entities &amp;, &lt; and &#233; are decoded
    // to &, < and é.
    const auto message =
        ParseReceivedMessage(Incoming(1, ChannelOne(0x0000, ByteVector(html.begin(), html.end()))));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, u"Tom & Jerry <3\nsecond line é");
    // Plain text with angle brackets stays as it was typed.
    EXPECT_EQ(PlainTextOfHtml(u"<3 you & me"), u"<3 you & me");
}

TEST(InstantMessageTest, OldIcqChannelFourPlainMessage) {
    ByteWriter icq;
    // The channel 4 payload is the sender UIN as little-endian, type 0x01, flags 0, then a
    // little-endian length of 6 that covers "hello" and its terminating zero.
    icq.U32Le(281045).U8(0x01).U8(0).U16Le(6).Append(std::string_view("hello")).U8(0);
    const auto message =
        ParseReceivedMessage(Incoming(4, ByteWriter().Tlv(0x0005, icq.Data()).Take()));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, u"hello");
}

TEST(InstantMessageTest, WhatCarriesNoTextOrIsCutShortIsNoMessage) {
    const ByteVector good = Incoming(1, ChannelOne(0, {'h', 'i'}));
    // Every proper prefix, from 0 bytes to one short of the whole, must be refused rather than
    // read past its end.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(ParseReceivedMessage(ByteVector(good.begin(), good.begin() + cut)))
            << "cut at " << cut;
    }
    // Channel 2 is not read as text, and a channel 4 payload of type 0x06 is not a text message
    // either.
    EXPECT_FALSE(ParseReceivedMessage(Incoming(2, ChannelOne(0, {'h', 'i'}))));
    ByteWriter authRequest;
    authRequest.U32Le(281045).U8(0x06).U8(0).U16Le(1).U8(0);
    EXPECT_FALSE(
        ParseReceivedMessage(Incoming(4, ByteWriter().Tlv(0x0005, authRequest.Data()).Take())));
}

TEST(InstantMessageTest, AnErrorSaysWhetherTheRecipientWasOffline) {
    struct Case {
        ByteVector data;
        RefusalReason reason;
    };
    // The data starts with a 16-bit error code. 0x0004 means the recipient was offline, even with
    // TLVs after it. Any other code, a single byte or no data gives Other.
    for (const Case& c :
         {Case{{0x00, 0x04}, RefusalReason::RecipientOffline},
          Case{{0x00, 0x04, 0x00, 0x08, 0x00, 0x00}, RefusalReason::RecipientOffline},
          Case{{0x00, 0x0E}, RefusalReason::Other}, Case{{0x00}, RefusalReason::Other},
          Case{{}, RefusalReason::Other}}) {
        EXPECT_EQ(ParseMessageError(c.data), c.reason) << c.data.size() << " bytes";
    }
}

TEST(TypingNoticeTest, GoesAndReadsWithEachState) {
    const Command command = TypingCommand("281045", TypingState::Typing);
    EXPECT_EQ(command.family, 0x0004);
    EXPECT_EQ(command.subtype, 0x0014);
    // The data is eight zero bytes, channel 0x0001, the UIN with a one-byte length, and the state,
    // which is 0x0002 for Typing.
    EXPECT_EQ(command.data, (ByteVector{0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 6, '2', '8', '1', '0',
                                        '4', '5', 0x00, 0x02}));
    for (const TypingState state : {TypingState::None, TypingState::Paused, TypingState::Typing}) {
        const auto notice = ParseTypingNotice(TypingCommand("100002", state).data);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->uin, "100002");
        EXPECT_EQ(notice->state, state);
    }
    ByteVector unknown = TypingCommand("100002", TypingState::None).data;
    // The state is the last byte, so setting it to 7 gives a state outside None, Paused and
    // Typing.
    unknown.back() = 7;
    EXPECT_FALSE(ParseTypingNotice(unknown)) << "a state this client does not know";
    const ByteVector good = TypingCommand("100002", TypingState::Typing).data;
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        EXPECT_FALSE(ParseTypingNotice(ByteVector(good.begin(), good.begin() + cut)))
            << "cut at " << cut;
    }
}

TEST(AwayMessageTest, QueryAndReplyInEachEncoding) {
    const Command query = AwayTextQuery("281045");
    EXPECT_EQ(query.family, 0x0002);
    EXPECT_EQ(query.subtype, 0x0015);
    // The data is 0x00000002 followed by the UIN with a one-byte length.
    EXPECT_EQ(query.data, (ByteVector{0, 0, 0, 2, 6, '2', '8', '1', '0', '4', '5'}));

    // With an empty encoding, TLVs 3 and 4 are left out entirely, and the reply must then read as
    // an empty text.
    const auto reply = [](std::string_view encoding, const ByteVector& text) {
        ByteWriter data;
        data.U8(6).Append("281045").U16(0).U16(0);  // user info without TLVs
        if (!encoding.empty()) {
            data.Tlv(0x0003, encoding).Tlv(0x0004, text);
        }
        return data.Take();
    };
    const std::string_view htmlText = "<HTML><BODY>Out</BODY></HTML>";
    const ByteVector html(htmlText.begin(), htmlText.end());
    struct Case {
        ByteVector data;
        std::u16string text;
    };
    for (const Case& c :
         {Case{reply("text/aolrtf; charset=\"us-ascii\"", html), u"Out"},
          Case{reply("text/aolrtf; charset=\"unicode-2-0\"", {0x04, 0x1D, 0x00, '!'}), u"\u041D!"},
          Case{reply("", {}), u""}}) {
        const auto away = ParseAwayTextReply(c.data);
        ASSERT_TRUE(away);
        EXPECT_EQ(away->uin, "281045");
        EXPECT_EQ(away->text, c.text);
    }
    const ByteVector good = reply("us-ascii", {'h', 'i'});
    // 9 bytes are the length byte, six digits and only the first of the two zero 16-bit fields, so
    // the header is incomplete.
    EXPECT_FALSE(ParseAwayTextReply(ByteVector(good.begin(), good.begin() + 9)));
}

// What the user leaves is read back by the reader of other clients' away messages.
TEST(AwayMessageTest, OwnTextIsLeftInTheEncodingItNeeds) {
    // Each text is set, then read back as another client would read it. This covers plain ASCII,
    // text with an em dash and Cyrillic that ASCII cannot hold, and the empty text.
    for (const std::u16string text : {u"Back at five", u"Bin weg \u2014 \u041D\u0435\u0442", u""}) {
        const Command command = SetAwayTextCommand(text);
        EXPECT_EQ(command.family, 0x0002);
        EXPECT_EQ(command.subtype, 0x0004);
        ByteWriter reply;
        // The command data is the pair of TLVs 3 and 4, so appending it after the user-info header
        // forms a complete reply.
        reply.U8(6).Append("281045").U16(0).U16(0).Append(command.data);
        const auto away = ParseAwayTextReply(reply.Take());
        ASSERT_TRUE(away);
        EXPECT_EQ(away->text, text);
    }
    const Command ascii = SetAwayTextCommand(u"Out");
    const std::string_view encoding = "text/aolrtf; charset=\"us-ascii\"";
    ByteWriter expected;
    expected.Tlv(0x0003, encoding).Tlv(0x0004, std::string_view("Out"));
    // ASCII-only text must produce exactly the us-ascii encoding name and the raw bytes, with
    // nothing else in the data.
    EXPECT_EQ(ascii.data, expected.Take());
}

TEST(MessageTextTest, LongTextsSplitOutsideSurrogatePairs) {
    const std::u16string text = u"ab\U0001F600cd";  // the emoji is a surrogate pair
    // With a limit of 3, "ab" plus the high surrogate would fill the first piece but split the
    // pair. So the first piece stops at "ab", the second is the pair plus "c", and "d" is left.
    const auto pieces = SplitText(text, 3);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], u"ab");
    EXPECT_EQ(pieces[1], u"\U0001F600c");
    EXPECT_EQ(pieces[2], u"d");
    EXPECT_EQ(SplitText(u"short", kMaxMessageUnits).size(), 1u);
}

TEST(MessageTextTest, LongTextsSplitAfterAWordNearTheLimitAndLoseNothing) {
    std::u16string words;
    for (int i = 0; i < 700; ++i) {
        // Seven units a word, so that the limit falls inside one.
        words += u"word" + std::u16string(2, static_cast<char16_t>(u'a' + i % 26)) + u' ';
    }
    // A text with no space gives the splitter no word boundary, so it must cut at exactly the
    // limit, leaving 10 units.
    const std::u16string unbroken(kMaxMessageUnits + 10, u'x');
    for (const std::u16string& text : {words, unbroken}) {
        const auto pieces = SplitText(text, kMaxMessageUnits);
        ASSERT_EQ(pieces.size(), 2u);
        // Joining the pieces must give back the text unchanged, so no space or unit is dropped at
        // the cut.
        EXPECT_EQ(pieces[0] + pieces[1], text);
        EXPECT_LE(pieces[0].size(), kMaxMessageUnits);
    }
    // Words stay whole: the cut falls after a space; a text without one is cut at the limit.
    EXPECT_EQ(SplitText(words, kMaxMessageUnits)[0].back(), u' ');
    EXPECT_EQ(SplitText(words, kMaxMessageUnits)[1].substr(0, 4), u"word");
    EXPECT_EQ(SplitText(unbroken, kMaxMessageUnits)[0].size(), kMaxMessageUnits);
}

TEST(OfflineMessageTest, DocumentedOfflineMessageAndItsEnd) {
    const ByteVector documented = SnacDataOf(
        "2A 02 CB 57 00 82 00 15 00 03 00 01 00 01 00 02 00 01 00 74 72 00 8F E4 5E 00 41 00 02 "
        "00 E9 03 00 00 D2 07 0C 0C 06 1D 01 00 5C 00 74 65 73 74 20 70 6C 61 69 6E 74 65 78 74 "
        "20 6F 66 66 6C 69 6E 65 20 6D 65 73 73 61 67 65 20 66 72 6F 6D 20 0D 0A 75 69 6E 31 30 "
        "30 31 20 74 6F 20 75 69 6E 20 36 32 31 38 38 39 35 0D 0A 74 6F 64 61 79 3A 20 31 32 2E "
        "31 32 2E 32 30 30 32 20 30 36 3A 32 38 20 47 4D 54 0D 0A 00");
    // The reply is a variant: an OfflineMessage carries the sender UIN and the text, and
    // OfflineMessagesDone marks the end of the kept messages.
    const auto reply = ParseIcqReply(documented);
    ASSERT_TRUE(reply && std::holds_alternative<OfflineMessage>(*reply));
    const auto& message = std::get<OfflineMessage>(*reply);
    EXPECT_EQ(message.uin, "1001");
    EXPECT_EQ(message.text,
              u"test plaintext offline message from \r\nuin1001 to uin 6218895\r\n"
              u"today: 12.12.2002 06:28 GMT\r\n");

    const ByteVector done = SnacDataOf(
        "2A 02 CB 58 00 19 00 15 00 03 00 00 00 01 00 02 00 01 00 0B 09 00 8F E4 5E 00 42 00 02 "
        "00 00");
    const auto end = ParseIcqReply(done);
    ASSERT_TRUE(end && std::holds_alternative<OfflineMessagesDone>(*end));

    // Each prefix up to two bytes short of the whole must be refused.
    for (std::size_t cut = 0; cut < documented.size() - 1; ++cut) {
        EXPECT_FALSE(ParseIcqReply(ByteVector(documented.begin(), documented.begin() + cut)))
            << "cut at " << cut;
    }
}

TEST(OfflineMessageTest, RequestsCarryTheOwnUinLittleEndian) {
    const Command request = OfflineMessagesRequest(6218895, 2);
    // TLV 1 of 10 bytes: size 8, UIN 6218895, type 0x3C, sequence 2, all little-endian.
    EXPECT_EQ(request.data, (ByteVector{0x00, 0x01, 0x00, 0x0A, 0x08, 0x00, 0x8F, 0xE4, 0x5E, 0x00,
                                        0x3C, 0x00, 0x02, 0x00}));
    EXPECT_EQ(UinNumber("6218895"), 6218895u);
    // An eleven-digit number is refused, as is a string with a letter in it.
    EXPECT_FALSE(UinNumber("99999999999"));
    EXPECT_FALSE(UinNumber("12a"));
}

}  // namespace
}  // namespace protocol::oscar
