/*
 * Tests ParseJson and JsonValue: nested values, string escapes decoded to UTF-8, the refusal of
 * malformed text, and the throwing accessors. The string and malformed cases are parameterized, so
 * each case runs and fails on its own.
 */
#include "json_reader.h"

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// Covers blanks before and after the value, a newline between members, negative numbers, empty
// arrays and objects, and an empty string. Find on an empty object answers nullptr.
TEST(JsonReader, ReadsNestedObjectsAndArraysBetweenBlanks) {
    const JsonValue root = ParseJson(
        " {\"window\": {\"rect\": {\"left\": -3, \"top\": 26}, \"children\": [[], [1, [2]], {}]},\n"
        "  \"shown\": true, \"hidden\": false, \"box\": null, \"empty\": \"\"} ");
    EXPECT_EQ(root["window"]["rect"]["left"].Number(), -3);
    EXPECT_EQ(root["window"]["rect"]["top"].Number(), 26);
    const JsonValue::Array& children = root["window"]["children"].Items();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(children[0].Items().empty());
    EXPECT_EQ(children[1].Items()[0].Number(), 1);
    EXPECT_EQ(children[1].Items()[1].Items()[0].Number(), 2);
    EXPECT_EQ(children[2].Find("anything"), nullptr);
    EXPECT_TRUE(root["shown"].Bool());
    EXPECT_FALSE(root["hidden"].Bool());
    EXPECT_TRUE(root["box"].IsNull());
    EXPECT_EQ(root["empty"].String(), "");
}

struct StringCase {
    const char* json;
    std::string text;  // UTF-8
};

class JsonStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStrings, AreUnescapedToUtf8) {
    EXPECT_EQ(ParseJson(GetParam().json).String(), GetParam().text);
}

// Each case pairs JSON source with the expected bytes. Raw strings let the backslashes reach the
// parser. A character written escaped and the same character written literally must both read back
// to identical bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(StringCase{R"("plain")", "plain"},
                      StringCase{R"("say \"hi\" in C:\\dir\/x")", "say \"hi\" in C:\\dir/x"},
                      StringCase{R"("line\nnext\t\r\b\f")", "line\nnext\t\r\b\f"},
                      StringCase{R"("line\u000anext\u0009\u0001")", "line\nnext\t\x01"},
                      // escaped and written as they are, non-ASCII comes out the same
                      StringCase{R"("Gr\u00fc\u00dfe \u263A")",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x98\xba"},
                      StringCase{"\"Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x98\xba\"",
                                 "Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x98\xba"},
                      // a character beyond the 16-bit plane is escaped as a surrogate pair
                      StringCase{R"("a\ud83d\ude00b")",
                                 "a\xf0\x9f\x98\x80"
                                 "b"}));

class MalformedJson : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedJson, IsRefused) {
    EXPECT_THROW(ParseJson(GetParam()), JsonError);
}

INSTANTIATE_TEST_SUITE_P(Texts, MalformedJson,
                         ::testing::Values("", "{", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[1 2]",
                                           "[1,]", "\"open", "\"tab\there\"", "\"\\x\"",
                                           "\"\\u12\"", "tru", "1.5", "2e3", "{} {}"));

// operator[] throws for a missing member, while Find answers nullptr, both for a missing member
// and when the value is not an object.
TEST(JsonReader, ReadingAValueAsAnotherKindOrAMissingMemberThrows) {
    const JsonValue root = ParseJson(R"({"n": 1, "s": "1"})");
    EXPECT_THROW(root["s"].Number(), JsonError);
    EXPECT_THROW(root["n"].String(), JsonError);
    EXPECT_THROW(root["n"].Items(), JsonError);
    EXPECT_THROW(root["n"].Bool(), JsonError);
    EXPECT_THROW(root["missing"], JsonError);
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(root["n"].Find("n"), nullptr);
}

}  // namespace
}  // namespace platform::testing
