#include "account_preferences.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

CTLVCol ThroughBytes(const CTLVCol& preferences) {
    const auto bytes = preferences.Serialize();
    CTLVCol parsed;
    EXPECT_TRUE(parsed.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())));
    return parsed;
}

CTLV Text(WORD type, const std::string& text) {
    return CTLV(type, static_cast<WORD>(text.size()), reinterpret_cast<const BYTE*>(text.data()));
}

TEST_F(ProtocolTest, PreferencesCarryAccountAndStatusAcrossARestart) {
    CTLVCol stored;
    stored.push_back(Text(1, "987654321"));
    stored.push_back(Text(2, "Zoë"));
    stored.push_back(CTLV(3, static_cast<BYTE>(ContactStatus::DoNotDisturb)));
    protocol_->SetPreferences(stored);
    EXPECT_EQ(protocol_->GetOwnLabel(), u"Zoë");

    // The next run gets back what this one stored, through the settings file's bytes.
    CREDAzezovev next(&handler_, loop_.GetMessageQueue(), &context_);
    next.SetPreferences(ThroughBytes(protocol_->GetPreferences()));
    EXPECT_EQ(next.GetOwnLabel(), u"Zoë");
    EXPECT_EQ(next.GetOwnUin(), u"987654321");
    EXPECT_EQ(next.GetPreferences(), protocol_->GetPreferences());
    next.Login();
    next.Simulated()->Settle();
    platform::user::PumpUntilIdle();
    EXPECT_EQ(next.GetStatus(), ContactStatus::DoNotDisturb);
    EXPECT_EQ(next.GetProtocolID(), protocol_->GetProtocolID());
}

TEST(AccountPreferences, EmptyOrDamagedElementsFallBackOneByOne) {
    const Account fallback = DefaultAccount();
    EXPECT_FALSE(fallback.uin.empty());
    EXPECT_FALSE(fallback.nickname.empty());

    const CTLVCol empty;
    EXPECT_EQ(ReadAccount(empty).uin, fallback.uin);
    EXPECT_EQ(ReadConnectStatus(empty), ContactStatus::Online);

    struct Case {
        const char* what;
        CTLVCol preferences;
        std::u16string uin;
        std::u16string nickname;
        ContactStatus status;
    };
    const auto with = [](std::vector<CTLV> elements) {
        CTLVCol col;
        for (auto& e : elements) {
            col.push_back(std::move(e));
        }
        return col;
    };
    const Case cases[] = {
        {"letters in the UIN", with({Text(1, "12ab5678"), Text(2, "Kim")}), fallback.uin, u"Kim",
         ContactStatus::Online},
        {"path in the UIN", with({Text(1, "..\\1234")}), fallback.uin, fallback.nickname,
         ContactStatus::Online},
        {"blank nickname", with({Text(1, "55555"), Text(2, " \t ")}), u"55555", fallback.nickname,
         ContactStatus::Online},
        {"offline is no status to connect with", with({CTLV(3, BYTE{7})}), fallback.uin,
         fallback.nickname, ContactStatus::Online},
        {"unknown status", with({CTLV(3, BYTE{200})}), fallback.uin, fallback.nickname,
         ContactStatus::Online},
        {"status of the wrong size", with({CTLV(3, DWORD{1})}), fallback.uin, fallback.nickname,
         ContactStatus::Online},
        {"away", with({CTLV(3, static_cast<BYTE>(ContactStatus::Away))}), fallback.uin,
         fallback.nickname, ContactStatus::Away},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAccount(c.preferences).uin, c.uin);
        EXPECT_EQ(ReadAccount(c.preferences).nickname, c.nickname);
        EXPECT_EQ(ReadConnectStatus(c.preferences), c.status);
    }
}

TEST(AccountPreferences, HoldOnlyTheAccountAndTheStatus) {
    const CTLVCol written = WritePreferences({u"123456", u"Me"}, ContactStatus::Away);
    std::vector<WORD> types;
    for (const CTLV& element : written) {
        types.push_back(element.GetType());
    }
    EXPECT_EQ(types, (std::vector<WORD>{1, 2, 3}));
}

}  // namespace
}  // namespace protocol::testing
