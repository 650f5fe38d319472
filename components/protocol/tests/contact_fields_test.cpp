// What the network may name a contact by: UINs and AIM screen names, keyed as the network
// compares them, and nothing that could do harm as a file name.
#include <gtest/gtest.h>

#include "ContactFields.h"

namespace protocol {
namespace {

TEST(ContactKeyTest, UinsAndScreenNamesAreKeyedAsTheNetworkComparesThem) {
    struct Case {
        std::u16string_view name;
        std::optional<std::u16string> key;
    };
    const Case cases[] = {
        {u"281045", u"281045"},
        {u"AIM User", u"aimuser"},
        {u"aimuser", u"aimuser"},
        {u"Bob2000", u"bob2000"},
        {u"abc", u"abc"},
        {u"ab", std::nullopt},                 // too short
        {u"abcdefghijklmnopq", std::nullopt},  // too long
        {u"2abc", std::nullopt},               // neither a UIN nor a screen name
        {u"1234", std::nullopt},               // too short for a UIN
        {u"../etc", std::nullopt},
        {u"bob\\x", std::nullopt},
        {u"bob.x", std::nullopt},
        {u"J\u00f6rg", std::nullopt},
        {u"", std::nullopt},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(ContactKeyOf(name), key) << std::string(name.begin(), name.end());
    }
    EXPECT_TRUE(IsContactKey(u"aimuser"));
    EXPECT_FALSE(IsContactKey(u"AIM User"));
}

}  // namespace
}  // namespace protocol
