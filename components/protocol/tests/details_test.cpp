// The details of a contact and of the user: what the list knows, what the server holds,
// and what is said when it holds nothing or cannot be asked. The list wraps long lines to
// the narrow screen and shows what fits; the rest is scrolled to.
#include <gtest/gtest.h>

#include "DetailsLines.h"
#include "platform/utf.h"
#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

// Runs the callback of the contact's 'Details' menu entry and returns its result. If the entry is
// absent, it records a failure and returns 0, which makes the caller's check fail without
// crashing.
int OpenDetails(CREDAzezovev& protocol, CCLItem* contact) {
    for (const CMenuItemInfo& item : contact->GetMenu().items) {
        if (item.caption == u"Details") {
            return item.callback(&protocol, contact);
        }
    }
    ADD_FAILURE() << "the row menu has no Details";
    return 0;
}

// Each case logs in, changes the server, logs off when the case is about being offline, then opens
// the details. The closing Logoff makes the next case's LogIn start from offline.
TEST_F(ProtocolTest, ContactDetailsShowTheListsEntryAndWhatTheServerHolds) {
    const std::u16string about =
        u"Skiing in winter, sailing in summer, and reading all year round.\nOslo born.";
    const struct {
        const char* what;
        std::function<void(SimulatedNetwork&)> server;
        bool connected;
        std::vector<std::u16string> shown;
        std::vector<std::u16string> notShown;
    } cases[] = {
        {"what the demo server holds at first",
         [](SimulatedNetwork&) {},
         true,
         {u"Name: Anna Berg", u"UIN: 281045", u"Status: Online", u"Nickname: Anna Berg",
          u"First name: Anna", u"Last name: Berg"},
         {u"City: ", u"About: "}},
        {"fields set on the server, long words wrapped",
         [&](SimulatedNetwork& network) {
             network.SetDetails(u"281045", &UserDetails::city, u"Bergen");
             // The about text holds a newline and long words. The expected lines show it starting
             // on its own line after 'About: ', wrapped at spaces, and broken at the newline
             // before 'Oslo born.'.
             network.SetDetails(u"281045", &UserDetails::about, about);
         },
         true,
         {u"City: Bergen", u"About: ", u"Skiing in winter, sailing", u"in summer, and reading all",
          u"year round."},
         {}},
        {"nothing held",
         [](SimulatedNetwork& network) { network.SetDetails(u"281045", nullptr, u""); },
         true,
         {u"Name: Anna Berg", u"The server holds no", u"details of this account."},
         {u"Nickname: Anna Berg"}},
        {"only empty fields held",
         [](SimulatedNetwork& network) {
             // Emptying each held field must read the same as holding nothing.
             for (const auto field :
                  {&UserDetails::nickname, &UserDetails::firstName, &UserDetails::lastName}) {
                 network.SetDetails(u"281045", field, u"");
             }
         },
         true,
         {u"Name: Anna Berg", u"The server holds no", u"details of this account."},
         {u"Nickname: Anna Berg"}},
        {"offline",
         [](SimulatedNetwork&) {},
         false,
         {u"Name: Anna Berg", u"Status: Offline", u"Connect to see the details",
          u"the server holds."},
         {u"Nickname: Anna Berg"}},
    };
    for (const auto& c : cases) {
        LogIn();
        c.server(Network());
        Settle();
        // Logging off after the change must show the offline wording instead of the server's
        // fields.
        if (!c.connected) {
            protocol_->Logoff();
            Settle();
        }
        const auto shown =
            ShownBy([&] { EXPECT_EQ(OpenDetails(*protocol_, Contact(u"281045")), 1); });
        EXPECT_EQ(shown.title, u"Contact details") << c.what;
        for (const auto& line : c.shown) {
            EXPECT_TRUE(shown.Has(line)) << c.what << ": " << platform::ToUtf8(line);
        }
        for (const auto& line : c.notShown) {
            EXPECT_FALSE(shown.Has(line)) << c.what << ": " << platform::ToUtf8(line);
        }
        protocol_->Logoff();
        Settle();
    }
}

// The protocol is never logged in here. The entry is found in the main menu and called with no
// contact.
TEST_F(ProtocolTest, OwnDetailsOfflineShowTheAccountAndOfferNoEditing) {
    const CMenuItemInfo* mine = nullptr;
    const CMenuInfo menu = protocol_->GetMenu();
    for (const CMenuItemInfo& item : menu.items) {
        // Keeps the last item whose caption matches.
        mine = item.caption == u"My details..." ? &item : mine;
    }
    ASSERT_NE(mine, nullptr);
    const auto shown = ShownBy([&] { mine->callback(protocol_.get(), nullptr); });
    EXPECT_EQ(shown.title, u"My details");
    EXPECT_TRUE(shown.Has(u"Server: demo network"));
    EXPECT_TRUE(shown.Has(u"Connect to see the details"));
    EXPECT_FALSE(shown.Has(u"Edit..."));
}

// Unset fields give no line. A month or day out of range cuts the birthday to the year, and year 0
// drops it. The about text follows 'About: ' on its own line.
TEST_F(ProtocolTest, DetailsLinesLeaveOutWhatIsNotToldAndNameTheRest) {
    UserDetails details;
    details.nickname = u"Ben";
    details.gender = Gender::Male;
    details.about = u"Hi";
    const struct {
        std::uint16_t year;
        std::uint8_t month, day;
        std::vector<std::u16string> lines;
    } cases[] = {
        {1980,
         5,
         17,
         {u"Nickname: Ben", u"Gender: male", u"Birthday: 1980-05-17", u"About: ", u"Hi"}},
        {1980, 13, 2, {u"Nickname: Ben", u"Gender: male", u"Birthday: 1980", u"About: ", u"Hi"}},
        {1980, 5, 0, {u"Nickname: Ben", u"Gender: male", u"Birthday: 1980", u"About: ", u"Hi"}},
        {0, 5, 17, {u"Nickname: Ben", u"Gender: male", u"About: ", u"Hi"}},
    };
    for (const auto& c : cases) {
        details.birthYear = c.year;
        details.birthMonth = c.month;
        details.birthDay = c.day;
        // int{} makes the uint8_t month print as a number instead of a character.
        EXPECT_EQ(DetailsLines(details), c.lines) << c.year << "-" << int{c.month};
    }
    // Default details produce no lines at all.
    EXPECT_TRUE(DetailsLines(UserDetails{}).empty());
}

}  // namespace
}  // namespace protocol::testing
