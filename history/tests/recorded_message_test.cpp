// Received and sent messages are recorded alike: stamped with the moment they are handled,
// and stored by the store rule with the flags of their direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CBuffer.h"
#include "ContactListModel.h"
#include "HistoryOfContact.h"
#include "RecordedMessage.h"
#include "SettingsCatalogue.h"
#include "SettingsTestDevice.h"
#include "platform/clock.h"

namespace {

// The virtual clock's start in milliseconds, and the same moment in whole seconds with the 456 ms
// dropped. Stamps are compared in seconds.
constexpr std::int64_t kNowMs = 1'700'000'123'456;
constexpr DWORD kNowSeconds = 1'700'000'123;

class RecordedMessageTest : public SettingsTestDevice {
  protected:
    // Each test runs on a virtual clock fixed at kNowMs, so every stamp is exact. TearDown
    // restores the real clock before the device is torn down, the reverse of this order.
    void SetUp() override {
        SettingsTestDevice::SetUp();
        platform::Clock::Get().UseVirtual(kNowMs);
    }
    void TearDown() override {
        platform::Clock::Get().UseReal();
        SettingsTestDevice::TearDown();
    }

    // The result of the load is ignored. Counts come from whatever records it put into the vector.
    std::vector<CTLVCol> Records(CCLItem* contact) {
        std::vector<CTLVCol> records;
        LoadHistory(contact, records);
        return records;
    }

    protocol::ContactListModel model_{nullptr};
    // Anna has a group. Boris has an empty group, so the store rule treats him as unlisted.
    CCLItem* grouped_ = model_.AddContact({u"111", u"Anna", u"Friends", ContactStatus::Online});
    CCLItem* ungrouped_ = model_.AddContact({u"222", u"Boris", u"", ContactStatus::Offline});
};

TEST_F(RecordedMessageTest, IsStampedWithTheTimeItIsHandled) {
    const RecordedMessage message(grouped_, MessageDirection::Received, u"hi");
    // The clock moves after the message is made, which shows the stamp is taken at construction
    // and not when it is read.
    platform::Clock::Get().Advance(5000);
    EXPECT_EQ(message.GetUnixTime(), kNowSeconds);
    EXPECT_EQ(message.GetText(), u"hi");
}

TEST_F(RecordedMessageTest, AMessageTheServerKeptIsStampedWithWhenItWasSent) {
    struct Case {
        DWORD sent;
        DWORD stamped;
    };
    // 0 says none was given; a time still to come cannot be a sending time.
    const Case cases[] = {{kNowSeconds - 3600, kNowSeconds - 3600},
                          {0, kNowSeconds},
                          {kNowSeconds + 60, kNowSeconds}};
    // A sending time an hour back is kept as given. Both 0 and a time a minute ahead are replaced
    // by the time of construction.
    for (const auto& [sent, stamped] : cases) {
        const RecordedMessage message(grouped_, MessageDirection::Received, u"hi", sent);
        EXPECT_EQ(message.GetUnixTime(), stamped) << sent;
    }
}

TEST_F(RecordedMessageTest, KeepsTimeTextAndDirectionInTheHistory) {
    for (MessageDirection direction : {MessageDirection::Received, MessageDirection::Sent}) {
        const RecordedMessage message(grouped_, direction, u"Grüße");
        // Each message is stamped and then the clock moves two seconds. The received record gets
        // kNowSeconds and the sent one kNowSeconds + 2, which is the 2 * i checked below.
        platform::Clock::Get().Advance(2000);
        message.StoreInHistory(&model_.List());
    }
    const std::vector<CTLVCol> records = Records(grouped_);
    ASSERT_EQ(records.size(), 2u);
    // The flags differ only in the first byte, 0 for received and 1 for sent. The records come
    // back in the order they were stored.
    const BYTE expectedFlags[2][3] = {{0, 0, 1}, {1, 0, 1}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const CTLV* time = records[i].GetTLV(kHistoryTime);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(CBuffer::Unpack32(time->GetData()), kNowSeconds + 2 * i);
        const CTLV* flags = records[i].GetTLV(kHistoryFlags);
        ASSERT_NE(flags, nullptr);
        EXPECT_EQ(std::vector<BYTE>(flags->GetData(), flags->GetData() + 3),
                  std::vector<BYTE>(expectedFlags[i], expectedFlags[i] + 3));
        const CTLV* text = records[i].GetTLV(kHistoryText);
        ASSERT_NE(text, nullptr);
        // The non-ASCII text comes back as UTF-8 bytes, compared with the same literal in the
        // source.
        EXPECT_EQ(std::string(text->GetData(), text->GetData() + text->GetDataLength()), "Grüße");
    }
}

TEST_F(RecordedMessageTest, TheStoreRuleDecidesAlikeForBothDirections) {
    struct Case {
        const char* name;
        int saveHistory;
        int saveUnlisted;
        bool ungroupedSender;
        bool withList;
        bool stored;
    };
    // Nothing is stored unless history is on. With unlisted history off, the ungrouped contact is
    // refused when the list is passed and stored when no list is passed.
    const Case cases[] = {
        {"history off", 0, 1, false, true, false},
        {"unlisted kept", 1, 1, true, true, true},
        {"grouped sender", 1, 0, false, true, true},
        {"unlisted sender", 1, 0, true, true, false},
        {"no list counts as empty", 1, 0, true, false, true},
    };
    for (MessageDirection direction : {MessageDirection::Received, MessageDirection::Sent}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) +
                         (direction == MessageDirection::Sent ? ", sent" : ", received"));
            WriteSaveHistory(c.saveHistory);
            WriteSaveUnlistedHistory(c.saveUnlisted);
            CCLItem* contact = c.ungroupedSender ? ungrouped_ : grouped_;
            // Counting before and after keeps each row apart from records left by earlier rows,
            // because the history is not cleared between them.
            const std::size_t before = Records(contact).size();
            RecordedMessage(contact, direction, u"text")
                .StoreInHistory(c.withList ? &model_.List() : nullptr);
            EXPECT_EQ(Records(contact).size() - before, c.stored ? 1u : 0u);
        }
    }
}

}  // namespace
