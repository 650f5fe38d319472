/*
 * Checks how account preferences are kept as a collection of numbered elements and read back: as
 * the cases here show, 1 holds the UIN, 2 the nickname, 3 the status to connect with, 4 the
 * server, 5 whether to remember the password, 6 whether the run ended connected, 7 the away text
 * and 8 whether to ask for it. Protocol-level tests set preferences, reset and relaunch, while
 * direct tests of ReadPreferences and WritePreferences check that each element is judged on its
 * own and falls back alone when it is empty or damaged.
 */
#include "AccountPreferences.h"
#include "AutomaticAnswers.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

// Serializes and parses again, so only what the settings file's byte form can carry survives; a
// failed Unpack is recorded as a test failure, but the parsed collection is still returned.
CTLVCol ThroughBytes(const CTLVCol& preferences) {
    const auto bytes = preferences.Serialize();
    CTLVCol parsed;
    EXPECT_TRUE(parsed.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())));
    return parsed;
}

// The element's length is the byte count of the std::string, not its count of characters, so a
// non-ASCII nickname takes more bytes than letters.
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
    // The stored status takes effect only when connecting, so it is checked after the login has
    // settled.
    next.Login();
    next.GetNetwork()->Settle();
    platform::user::PumpUntilIdle();
    EXPECT_EQ(next.GetStatus(), ContactStatus::DoNotDisturb);
    EXPECT_EQ(next.GetProtocolID(), protocol_->GetProtocolID());
}

TEST_F(ProtocolTest, ARunThatEndedConnectedConnectsAgainAtStartUp) {
    CTLVCol connected;
    // Element 6 set to 1 makes SetPreferences connect by itself; Settle lets that login finish
    // before its events are taken.
    connected.push_back(CTLV(6, BYTE{1}));
    protocol_->SetPreferences(connected);
    Settle();
    EXPECT_EQ(handler_.Take(), kLoginEvents);
    EXPECT_EQ(protocol_->GetStatus(), ContactStatus::Online);
    // It ends connected, so the next run connects again; once logged off it does not.
    CTLVCol stored = protocol_->GetPreferences();
    // The flag is read from the first data byte, and GetTLV(6) must exist both while connected and
    // after logging off.
    EXPECT_EQ(stored.GetTLV(6)->GetData()[0], 1);
    protocol_->Logoff();
    Settle();
    stored = protocol_->GetPreferences();
    EXPECT_EQ(stored.GetTLV(6)->GetData()[0], 0);
}

TEST(AccountPreferences, EmptyOrDamagedElementsFallBackOneByOne) {
    const Account fallback = DefaultAccount();
    EXPECT_FALSE(fallback.uin.empty());
    EXPECT_FALSE(fallback.nickname.empty());

    // With no elements at all, the UIN and nickname come from DefaultAccount, the server is empty,
    // the password is not remembered and the status is Online.
    const CTLVCol empty;
    EXPECT_EQ(ReadPreferences(empty).account.uin, fallback.uin);
    EXPECT_EQ(ReadPreferences(empty).account.server, u"");
    EXPECT_FALSE(ReadPreferences(empty).account.rememberPassword);
    EXPECT_EQ(ReadPreferences(empty).connectStatus, ContactStatus::Online);
    // Before any run nothing ended connected: the first start waits for the user.
    EXPECT_FALSE(ReadPreferences(empty).endedConnected);

    struct Case {
        const char* what;
        CTLVCol preferences;
        std::u16string uin;
        std::u16string nickname;
        ContactStatus status;
        // Defaults let most cases name only the fields that differ from an empty read.
        std::u16string server = u"";
        bool remember = false;
        bool endedConnected = false;
    };
    const auto with = [](std::vector<CTLV> elements) {
        CTLVCol col;
        for (auto& e : elements) {
            col.push_back(std::move(e));
        }
        return col;
    };
    // A bad element falls back alone: with letters in the UIN the UIN is the fallback, yet "Kim"
    // is kept. Size counts as well as value, so a DWORD 1 in element 3 or 6 is refused, and
    // element 5 is true only for 1, not 7. Port 99999 lies above the largest TCP port, 65535, so
    // that server reads as empty.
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
        {"server with port", with({Text(4, "icq.example.net:5191")}), fallback.uin,
         fallback.nickname, ContactStatus::Online, u"icq.example.net:5191"},
        {"server without port", with({Text(4, "icq.example.net")}), fallback.uin, fallback.nickname,
         ContactStatus::Online, u"icq.example.net"},
        {"server with a bad port", with({Text(4, "icq.example.net:99999")}), fallback.uin,
         fallback.nickname, ContactStatus::Online},
        {"server with blanks", with({Text(4, "icq example net")}), fallback.uin, fallback.nickname,
         ContactStatus::Online},
        {"remember", with({CTLV(5, BYTE{1})}), fallback.uin, fallback.nickname,
         ContactStatus::Online, u"", true},
        {"remember of another value", with({CTLV(5, BYTE{7})}), fallback.uin, fallback.nickname,
         ContactStatus::Online},
        {"ended connected", with({CTLV(6, BYTE{1})}), fallback.uin, fallback.nickname,
         ContactStatus::Online, u"", false, true},
        {"ended connected of another size", with({CTLV(6, DWORD{1})}), fallback.uin,
         fallback.nickname, ContactStatus::Online},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StoredPreferences read = ReadPreferences(c.preferences);
        EXPECT_EQ(read.account.uin, c.uin);
        EXPECT_EQ(read.account.nickname, c.nickname);
        EXPECT_EQ(read.connectStatus, c.status);
        EXPECT_EQ(read.account.server, c.server);
        EXPECT_EQ(read.account.rememberPassword, c.remember);
        EXPECT_EQ(read.endedConnected, c.endedConnected);
    }
}

TEST(AccountPreferences, HoldTheAccountAndHowToConnectButNoSecret) {
    // The fields are the account (UIN, nickname, server, remember), the status, whether the run
    // ended connected, the away text and whether to ask for it.
    const CTLVCol written = WritePreferences({{u"123456", u"Me", u"127.0.0.1:5190", true},
                                              ContactStatus::Away,
                                              false,
                                              u"Back at five, \u00e9t\u00e9 \U0001F600",
                                              true});
    std::vector<WORD> types;
    for (const CTLV& element : written) {
        types.push_back(element.GetType());
    }
    // Exactly elements 1 to 8, once each and in order, so the output holds no element besides
    // these.
    EXPECT_EQ(types, (std::vector<WORD>{1, 2, 3, 4, 5, 6, 7, 8}));
    const StoredPreferences read = ReadPreferences(written);
    EXPECT_EQ(read.account.server, u"127.0.0.1:5190");
    EXPECT_TRUE(read.account.rememberPassword);
    EXPECT_FALSE(read.endedConnected);
    EXPECT_EQ(read.connectStatus, ContactStatus::Away);
    // Accented letters and a character outside the Basic Multilingual Plane come back unchanged.
    EXPECT_EQ(read.awayText, u"Back at five, \u00e9t\u00e9 \U0001F600");
    EXPECT_TRUE(read.askAwayText);
}

// The away message as the file holds it: a file of an older version has none, and what a
// damaged file holds is cleaned or left out rather than sent to every contact that writes.
TEST(AccountPreferences, AwayMessageIsReadCleanOrNotAtAll) {
    struct Case {
        const char* what;
        std::vector<CTLV> elements;
        std::u16string text;
        bool ask = false;
    };
    // Five characters over the limit, to show that an overlong text is cut to kMaxAwayTextLength
    // rather than dropped.
    const std::string tooLong(kMaxAwayTextLength + 5, 'x');
    // In the line-break case, \r and \n each become a space and the outer blanks are trimmed:
    // "Out\r\nfor lunch" reads back as "Out  for lunch". Element 8 counts only with the value 1,
    // so a 2 reads as not asking.
    const Case cases[] = {
        {"none stored, as by older versions", {}, u""},
        {"text and asking", {Text(7, "Out for lunch"), CTLV(8, BYTE{1})}, u"Out for lunch", true},
        {"line breaks and blanks around", {Text(7, "  Out\r\nfor lunch \t")}, u"Out  for lunch"},
        {"only blanks", {Text(7, " \t ")}, u""},
        {"too long", {Text(7, tooLong)}, std::u16string(kMaxAwayTextLength, u'x')},
        {"asking of another value", {CTLV(8, BYTE{2})}, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reads a fresh collection, so no element carries over from the previous case.
        CTLVCol col;
        for (const CTLV& element : c.elements) {
            col.push_back(element);
        }
        const StoredPreferences read = ReadPreferences(col);
        EXPECT_EQ(read.awayText, c.text);
        EXPECT_EQ(read.askAwayText, c.ask);
    }
}

}  // namespace
}  // namespace protocol::testing
