// ICQ details on the wire: the requests, the parts of the answers, and what of a hostile
// or broken record is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oscar/byte_writer.h"
#include "oscar/offline_messages.h"
#include "oscar/user_details.h"
#include "server_packets.h"

namespace protocol::oscar {
namespace {

using ByteVector = std::vector<std::uint8_t>;

ByteVector Raw(std::string_view text) {
    return ByteVector(text.begin(), text.end());
}

// A record text: little-endian length with the closing zero, the bytes, the zero.
void RecordText(ByteWriter& writer, std::string_view text) {
    writer.U16Le(static_cast<std::uint16_t>(text.size() + 1)).Append(text).U8(0);
}

// The basic part as the documentation lays it out: success, eleven texts, country, time
// zone, authorisation, web presence, direct connections, e-mail published.
ByteVector BasicBody(const std::vector<std::string>& texts) {
    ByteWriter body;
    body.U8(0x0A);
    for (const std::string& text : texts) {
        RecordText(body, text);
    }
    body.U16Le(49).U8(0xFE).U8(1).U8(0).U8(1).U8(1);
    return body.Take();
}

const std::vector<std::string> kBasicTexts = {"Anna",      "Anna", "Berg",     "anna@example.org",
                                              "Oslo",      "",     "555 1234", "",
                                              "Main St 1", "",     "0150"};

std::optional<DetailsReply> Parse(std::uint16_t sequence, std::uint16_t subtype,
                                  const ByteVector& body) {
    const Command reply = testing::MetaReply("100200300", sequence, subtype, body);
    const auto parsed = ParseIcqReply(reply.data);
    if (!parsed || !std::holds_alternative<DetailsReply>(*parsed)) {
        return std::nullopt;
    }
    return std::get<DetailsReply>(*parsed);
}

TEST(DetailsTextTest, ARecordsTextIsShownSafely) {
    const std::u16string emoji = u"\U0001F600";
    const struct {
        std::string bytes;
        std::size_t maxUnits;
        bool lines;
        std::u16string shown;
    } cases[] = {
        {"Anna", 100, false, u"Anna"},
        {"J\xC3\xBCrgen", 100, false, u"Jürgen"},               // UTF-8
        {"J\xFCrgen", 100, false, u"Jürgen"},                   // not UTF-8: ISO-8859-1
        {std::string("Ann\0garbage", 11), 100, false, u"Ann"},  // ends at its zero byte
        {"a\tb\x01"
         "c\x7F",
         100, false, u"a b c"},                    // controls become blanks
        {"\xC2\x85\xC2\x9F", 100, false, u""},     // so do the C1 controls
        {"one\r\ntwo\n", 100, true, u"one\ntwo"},  // line breaks where allowed
        {"one\r\ntwo", 100, false, u"one  two"},
        {"   padded \n ", 100, true, u"padded"},
        {"", 100, false, u""},
        {std::string(300, 'x'), 100, false, std::u16string(100, u'x')},
        // Never half a surrogate pair.
        {std::string(99, 'a') + "\xF0\x9F\x98\x80", 100, false, std::u16string(99, u'a')},
        {std::string(98, 'a') + "\xF0\x9F\x98\x80", 100, false, std::u16string(98, u'a') + emoji},
    };
    for (const auto& c : cases) {
        const ByteVector bytes = Raw(c.bytes);
        EXPECT_EQ(DetailsText(bytes, c.maxUnits, c.lines), c.shown) << c.bytes.substr(0, 40);
    }
}

TEST(DetailsReplyTest, TheBasicPartIsReadWholeAndACutShortOneIsRefused) {
    const ByteVector body = BasicBody(kBasicTexts);
    const auto reply = Parse(7, 0x00C8, body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->sequence, 7);
    EXPECT_FALSE(reply->last);
    const auto* basic = std::get_if<BasicDetails>(&reply->content);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->email, "anna@example.org");
    EXPECT_EQ(basic->phone, "555 1234");
    EXPECT_EQ(basic->zip, "0150");
    EXPECT_EQ(basic->country, 49);
    EXPECT_EQ(basic->gmtOffset, 0xFE);
    EXPECT_EQ(basic->publishEmail, 1);
    UserDetails shown;
    ShowBasic(*basic, shown);
    EXPECT_EQ(shown.firstName, u"Anna");
    EXPECT_EQ(shown.city, u"Oslo");

    // The texts end 7 bytes before the record: a record cut inside them is refused, one that
    // ends before its numbers (older servers) is read.
    for (std::size_t size = 1; size < body.size(); ++size) {
        const auto cut = Parse(7, 0x00C8, ByteVector(body.begin(), body.begin() + size));
        EXPECT_EQ(cut.has_value(), size >= body.size() - 7) << size;
    }
    // A length beyond the record is refused too.
    ByteVector overlong = body;
    overlong[1] = 0xFF;
    EXPECT_FALSE(Parse(7, 0x00C8, overlong));
}

TEST(DetailsReplyTest, EachKindOfPartIsToldApart) {
    ByteWriter more;
    more.U8(0x0A).U16Le(44).U8(2);
    RecordText(more, "http://example.org/~ben");
    more.U16Le(1980).U8(5).U8(17).U8(0).U8(0).U8(0);
    ByteWriter about;
    about.U8(0x0A);
    RecordText(about, "Skier,\r\nsailor.");
    const struct {
        std::uint16_t subtype;
        ByteVector body;
        std::size_t kind;  // the index in DetailsContent
        bool last;
    } cases[] = {
        {0x00DC, more.Data(), 1, false},     {0x00E6, about.Data(), 2, false},
        {0x00D2, {0x0A, 1, 2, 3}, 3, false},  // work: not shown
        {0x00FA, {0x0A, 0}, 3, true},         // affiliations end the answer
        {0x00C8, {0x32}, 4, false},           // no such account
        {0x0064, {0x0A}, 5, false},           // basic part stored
        {0x0082, {0x32}, 5, false},           // words not stored
        {0x0DEF, {0x0A}, 3, false},           // unknown
    };
    for (const auto& c : cases) {
        const auto reply = Parse(3, c.subtype, c.body);
        ASSERT_TRUE(reply) << c.subtype;
        EXPECT_EQ(reply->content.index(), c.kind) << c.subtype;
        EXPECT_EQ(reply->last, c.last) << c.subtype;
    }
    const auto moreReply = std::get<MoreDetails>(Parse(3, 0x00DC, more.Data())->content);
    EXPECT_EQ(moreReply.gender, Gender::Male);
    EXPECT_EQ(moreReply.homepage, u"http://example.org/~ben");
    EXPECT_EQ(moreReply.birthYear, 1980);
    EXPECT_EQ(moreReply.birthDay, 17);
    EXPECT_EQ(std::get<AboutDetails>(Parse(3, 0x00E6, about.Data())->content).about,
              u"Skier,\nsailor.");
    EXPECT_TRUE(std::get<DetailsStoreAnswer>(Parse(3, 0x0064, {0x0A})->content).stored);
    EXPECT_FALSE(std::get<DetailsStoreAnswer>(Parse(3, 0x0082, {0x32})->content).stored);
    EXPECT_FALSE(Parse(3, 0x00C8, {})) << "no success byte";
}

TEST(DetailsRequestTest, RequestsAreLittleEndianInsideTheIcqEnvelope) {
    const auto request = testing::ReadIcqRequest(DetailsRequest(100200300, 9, 281045).data);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->type, 0x07D0);
    EXPECT_EQ(request->sequence, 9);
    EXPECT_EQ(request->rest, (ByteVector{0xB2, 0x04, 0xD5, 0x49, 0x04, 0x00}));

    const auto about = testing::ReadIcqRequest(StoreAboutDetails(100200300, 10, u"Hi ü").data);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->rest, (ByteVector{0x06, 0x04, 6, 0, 'H', 'i', ' ', 0xC3, 0xBC, 0}));
}

// What the user does not edit (phone, address, country ...) goes back as the server kept it.
TEST(DetailsRequestTest, StoringKeepsTheFieldsTheUserDoesNotEdit) {
    const auto reply = Parse(1, 0x00C8, BasicBody(kBasicTexts));
    ASSERT_TRUE(reply);
    UserDetails edited;
    edited.nickname = u"Änni";
    edited.city = std::u16string(300, u'c');
    const BasicDetails stored = WithEdits(std::get<BasicDetails>(reply->content), edited);
    const auto request = testing::ReadIcqRequest(StoreBasicDetails(100200300, 2, stored).data);
    ASSERT_TRUE(request);
    ByteReader reader(request->rest);
    EXPECT_EQ(reader.U16Le(), 0x03EA);
    std::vector<std::string> texts;
    for (int i = 0; i < 11; ++i) {
        const Bytes text = reader.Take(reader.U16Le());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), 0);
        texts.push_back(AsString(text.first(text.size() - 1)));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"\xC3\x84nni", "", "", "", std::string(100, 'c'), "",
                                               "555 1234", "", "Main St 1", "", "0150"}));
    EXPECT_EQ(reader.U16Le(), 49);
    EXPECT_EQ(reader.U8(), 0xFE);
    EXPECT_EQ(reader.U8(), 1);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
}

}  // namespace
}  // namespace protocol::oscar
