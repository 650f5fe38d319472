// The server-stored contact list as it arrives (in parts, in the server's order, with
// nicknames) and the rate limiter's arithmetic.
#include <gtest/gtest.h>

#include "oscar/byte_writer.h"
#include "oscar/rate_limiter.h"
#include "oscar/server_roster.h"
#include "server_packets.h"

namespace protocol::oscar {
namespace {

using RosterItem = testing::StoredItem;

std::vector<std::uint8_t> Part(const std::vector<RosterItem>& items, bool last) {
    ByteWriter data;
    data.U8(0).U16(static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) {
        testing::AppendStoredItem(data, item);
    }
    if (last) {
        data.U32(0x12345678);
    }
    return data.Take();
}

std::vector<std::uint8_t> Order(std::initializer_list<std::uint16_t> ids) {
    ByteWriter list;
    for (const auto id : ids) {
        list.U16(id);
    }
    return ByteWriter().Tlv(0x00C8, list.Data()).Take();
}

std::vector<std::uint8_t> Nickname(std::string_view name) {
    return ByteWriter().Tlv(0x0131, name).Take();
}

TEST(ServerRosterTest, GroupsAndContactsInTheServersOrderFromSeveralParts) {
    ServerRosterBuilder builder;
    // Groups arrive Work (2) before Friends (1), but the root orders Friends first; within
    // Friends, item 11 comes before item 10.
    ASSERT_TRUE(builder.Add(Part({{"", 0, 0, 1, Order({1, 2})},
                                  {"Work", 2, 0, 1, Order({20})},
                                  {"Friends", 1, 0, 1, Order({11, 10})},
                                  {"281045", 1, 10, 0, Nickname("Anna Berg")}},
                                 false)));
    ASSERT_TRUE(builder.Add(Part({{"281046", 1, 11, 0, Nickname("B\xC3\xA9n")},
                                  {"420117", 2, 20, 0, {}},
                                  {"500001", 9, 30, 0, Nickname("Lost group")},
                                  {"permitted", 0, 40, 2, {}},
                                  {"AIM User", 1, 12, 0, {}},
                                  {"281045", 2, 21, 0, Nickname("Anna again")}},
                                 true)));
    const Roster roster = builder.Build();
    EXPECT_EQ(roster.groups, (std::vector<std::u16string>{u"Friends", u"Work"}));
    ASSERT_EQ(roster.contacts.size(), 5u);
    EXPECT_EQ(roster.contacts[0].uin, u"281046");
    EXPECT_EQ(roster.contacts[0].name, u"Bén");
    EXPECT_EQ(roster.contacts[0].group, u"Friends");
    // In two groups: listed once, in the first group of the list's order.
    EXPECT_EQ(roster.contacts[1].uin, u"281045");
    EXPECT_EQ(roster.contacts[1].name, u"Anna Berg");
    EXPECT_EQ(roster.contacts[1].group, u"Friends");
    // An AIM buddy, keyed as the network compares screen names, shown as stored.
    EXPECT_EQ(roster.contacts[2].uin, u"aimuser");
    EXPECT_EQ(roster.contacts[2].name, u"AIM User");
    EXPECT_EQ(roster.contacts[2].group, u"Friends");
    // No nickname: the UIN is the name.
    EXPECT_EQ(roster.contacts[3].uin, u"420117");
    EXPECT_EQ(roster.contacts[3].name, u"420117");
    EXPECT_EQ(roster.contacts[3].group, u"Work");
    // A group the list does not have: no group.
    EXPECT_EQ(roster.contacts[4].uin, u"500001");
    EXPECT_EQ(roster.contacts[4].group, u"");
    for (const auto& contact : roster.contacts) {
        EXPECT_EQ(contact.status, ContactStatus::Offline);
    }
}

// Blocked UINs and the visible and invisible lists sit in the root group beside the groups;
// a UIN may be on a list without being a contact, and on several lists.
TEST(ServerRosterTest, PrivacyListsAndTheirSettingsAreRead) {
    ServerRosterBuilder builder;
    const auto settings =
        ByteWriter().Tlv(0x00CA, std::string_view("\x04")).TlvU32(0x00CB, 0xFFFFFFFF).Take();
    ASSERT_TRUE(builder.Add(Part({{"Friends", 1, 0, 1, Order({10})},
                                  {"281045", 1, 10, 0, Nickname("Anna")},
                                  {"281045", 0, 20, 0x0E, {}},
                                  {"7770001", 0, 21, 0x0E, {}},
                                  {"7770001", 0, 22, 0x0E, {}},
                                  {"281045", 0, 23, 0x02, {}},
                                  {"420117", 0, 24, 0x03, {}},
                                  {"../1234", 0, 25, 0x0E, {}},
                                  {"", 0, 26, 0x03, {}},
                                  {"", 0, 27, 0x04, settings}},
                                 true)));
    const Roster roster = builder.Build();
    ASSERT_EQ(roster.contacts.size(), 1u);
    EXPECT_EQ(roster.privacy, (std::vector<PrivacyEntry>{{u"281045", PrivacyList::Ignored},
                                                         {u"7770001", PrivacyList::Ignored},
                                                         {u"281045", PrivacyList::Visible},
                                                         {u"420117", PrivacyList::Invisible}}));
    ASSERT_TRUE(builder.PrivacySettings());
    const StoredItem& read = *builder.PrivacySettings();
    EXPECT_EQ(read.privacyMode, std::optional<std::uint8_t>(4));
    // Sent back with its other settings as they came.
    ByteWriter written;
    WriteStoredItem(written, read);
    ByteWriter expected;
    testing::AppendStoredItem(expected, {"", 0, 27, 0x04, settings});
    EXPECT_EQ(written.Data(), expected.Data());
}

TEST(ServerRosterTest, MalformedPartsAreRefused) {
    std::vector<std::uint8_t> good = Part({{"281045", 1, 10, 0, Nickname("Anna")}}, true);
    for (std::size_t cut = 1; cut < good.size() - 4; ++cut) {
        ServerRosterBuilder builder;
        EXPECT_FALSE(builder.Add(std::vector<std::uint8_t>(good.begin(), good.begin() + cut)))
            << "cut at " << cut;
    }
    ServerRosterBuilder trailing;
    good.push_back(0);
    EXPECT_FALSE(trailing.Add(good));
    // A count far beyond the data.
    ServerRosterBuilder counted;
    EXPECT_FALSE(counted.Add(ByteWriter().U8(0).U16(65535).Take()));
}

TEST(ServerRosterTest, AListPastAnyRealSizeIsRefused) {
    // Too many items, or few items of the largest size in very many parts.
    const std::vector<RosterItem> manyItems(1000, RosterItem{"281045", 1, 1, 0, {}});
    const std::vector<RosterItem> hugeItem{
        RosterItem{"281045", 1, 1, 0, Nickname(std::string(65000, 'n'))}};
    for (const auto& items : {manyItems, hugeItem}) {
        ServerRosterBuilder builder;
        int accepted = 0;
        while (accepted < 1000 && builder.Add(Part(items, false))) {
            ++accepted;
        }
        EXPECT_LT(accepted, 1000) << items.size();
    }
}

RateInfo OneClass(RateClass rate) {
    RateInfo info;
    info.classes.push_back(rate);
    info.classOfCommand[(4u << 16) | 6u] = rate.id;
    return info;
}

TEST(RateLimiterTest, RapidCommandsWaitSoTheAverageStaysAboveTheAlertLevel) {
    RateClass rate;
    rate.id = 2;
    rate.window = 10;
    rate.clearLevel = 2500;
    rate.alertLevel = 2000;
    rate.limitLevel = 1500;
    rate.maxLevel = 2500;
    rate.currentLevel = 2500;
    RateLimiter limiter;
    limiter.Reset(OneClass(rate), 0);

    std::uint64_t now = 0;
    std::uint64_t level = 2500;
    std::uint64_t last = 0;
    int held = 0;
    for (int i = 0; i < 50; ++i) {
        const std::uint64_t delay = limiter.DelayFor(4, 6, now);
        held += delay > 0 ? 1 : 0;
        now += delay;
        // The server's own view of the average when the command arrives.
        level = std::min<std::uint64_t>((level * 9 + (now - last)) / 10, 2500);
        last = now;
        EXPECT_GT(level, rate.alertLevel) << "command " << i;
        limiter.Record(4, 6, now);
    }
    EXPECT_GT(held, 40);
    // Commands of no class, and of other families, never wait.
    EXPECT_EQ(limiter.DelayFor(1, 2, now), 0u);
}

TEST(RateLimiterTest, AClassThatWouldHoldCommandsForeverIsNotBelieved) {
    RateClass hostile;
    hostile.id = 1;
    hostile.window = 4000000000u;
    hostile.alertLevel = 4000000000u;
    hostile.currentLevel = 0;
    RateLimiter limiter;
    limiter.Reset(OneClass(hostile), 0);
    EXPECT_LE(limiter.DelayFor(4, 6, 0), 10000u);
}

TEST(RateLimiterTest, RateInfoCountsAreCheckedAgainstTheData) {
    EXPECT_FALSE(ParseRateInfo(ByteWriter().U16(500).Take()));
    ByteWriter oneClass;
    oneClass.U16(1).U16(1);
    for (int i = 0; i < 8; ++i) {
        oneClass.U32(100);
    }
    oneClass.U8(0);
    oneClass.U16(1).U16(3000).U32(0x00040006);  // 3000 pairs announced, one given
    EXPECT_FALSE(ParseRateInfo(oneClass.Data()));
}

}  // namespace
}  // namespace protocol::oscar
