/*
 * Tests JsonWriter, a builder whose calls chain and whose Text() gives compact JSON with no
 * spaces. One test checks where commas go in nested and empty containers; the other checks how
 * String turns UTF-16 text into escaped UTF-8.
 */
#include <gtest/gtest.h>

#include "automation/json_writer.h"

namespace platform::automation {
namespace {

TEST(JsonWriter, PlacesCommasBetweenElementsAtEveryLevel) {
    JsonWriter json;
    // The writer keeps its state between statements, so one document can be built across several
    // chained statements.
    json.BeginObject().Key("a").BeginArray().Number(1).Number(-2).BeginObject().EndObject();
    json.EndArray().Key("b").Bool(true).Key("c").Null().Key("d").BeginArray().EndArray();
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"a":[1,-2,{}],"b":true,"c":null,"d":[]})");
}

struct Escape {
    std::u16string text;
    std::string json;
};

class JsonStrings : public ::testing::TestWithParam<Escape> {};

TEST_P(JsonStrings, AreEscapedAndUtf8) {
    JsonWriter json;
    json.String(GetParam().text);
    EXPECT_EQ(json.Text(), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(Escape{u"plain", R"("plain")"}, Escape{u"say \"hi\"", R"("say \"hi\"")"},
                      Escape{u"C:\\dir", R"("C:\\dir")"},
                      Escape{u"line\nnext\t\x01", R"("line\u000anext\u0009\u0001")"},
                      Escape{u"Gr\u00fc\u00dfe \u263a",
                             "\"Gr\xc3\xbc\xc3\x9f"
                             "e \xe2\x98\xba\""}));

}  // namespace
}  // namespace platform::automation
