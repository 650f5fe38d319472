// Adding a contact that wants to be asked, between two programs through the independent
// server: the request reaches the other program's list of requests, which grants or
// denies it, and the asking program follows the answer.
#include <algorithm>

#include "interop_fixture.h"
#include "toc_session.h"

namespace protocol::oscar::interop {
namespace {

// Both accounts want to be asked, and neither lists the other yet: each lists only an
// account nobody uses, whose row shows that the login is complete.
class AuthorisationTest : public InteropTest {
  protected:
    void SetUp() override {
        if (!PeerServer::Available()) {
            GTEST_SKIP() << "the independent OSCAR server is not at " << PeerServer::Folder();
        }
        server_.emplace();
        for (const PeerAccount& account : {kFirstAccount, kSecondAccount}) {
            server().Api().SetAuthorizationRequired(account.uin, true);
            TocSession editor(server().TocPort(), account.uin, account.password);
            editor.AddContacts(kUnusedContactGroup, {{kUnusedContactUin, kUnusedContact}});
        }
        first_.emplace("first", kFirstAccount, server().Address());
        second_.emplace("second", kSecondAccount, server().Address());
    }
};

TEST_F(AuthorisationTest, ARequestIsGrantedOneWayAndDeniedTheOther) {
    // The second keeps its list of requests open from the start; the first adds it once it
    // is there, and then denies the second's own request; the grant reached the first by
    // then.
    const std::string loggedIn = std::string("wait-text ") + kUnusedContact + " 20\n";
    second().Start(Connect(kSecondAccount) + loggedIn + OpenRequests() +
                   second().DumpLine("listening") +
                   "wait-text 100001: Hello from Anna 30\n"
                   "tap-text 100001: Hello from Anna\n"
                   "wait-text Grant 20\n"
                   "tap-text Grant\n"
                   // The server answers a grant with "you were added", whose news rebuilds
                   // the menus: it is waited for before a menu is opened.
                   "wait-text 100001 added you to their list 20\n"
                   "expect-no-text 100001: Hello from Anna\n"
                   "key back\n" +
                   AddContact(kFirstAccount.uin, "Anna", kUnusedContactGroup, "Bert here") +
                   "wait-text Anna (denied) 30\n" + second().ScreenshotLine("denied"));
    ASSERT_TRUE(second().WaitForDump("listening", kRunLimit)) << second().Output();
    // The first opens its list while its request is on the way, before the second can ask
    // in turn.
    // The first puts the second into a new group, which the list shows without groups until
    // the next login; the second puts the first into the group it has.
    first().Start(Connect(kFirstAccount) + loggedIn + HideGroups() +
                  AddContact(kSecondAccount.uin, "Bert", "Chor", "Hello from Anna") +

                  OpenRequests() +
                  "wait-text Bert: Bert here 30\n"
                  "tap-text Bert: Bert here\n"
                  "wait-text Deny 20\n"
                  "tap-text Deny\n"
                  "wait-text Grant all 20\n"
                  "expect-no-text Bert: Bert here\n"
                  "key back\n"
                  "wait-text Bert 30\n");
    EXPECT_TRUE(Finished(first()));
    EXPECT_TRUE(Finished(second()));

    // The server keeps both new contacts.
    const auto storedBy = [&](const PeerAccount& account) {
        std::vector<std::string> contacts;
        for (const StoredGroup& group : server().Api().StoredList(account.uin)) {
            contacts.insert(contacts.end(), group.contacts.begin(), group.contacts.end());
        }
        std::sort(contacts.begin(), contacts.end());
        return contacts;
    };
    const auto withUnused = [](const PeerAccount& account) {
        return std::vector<std::string>{account.uin, kUnusedContactUin};
    };
    EXPECT_EQ(storedBy(kFirstAccount), withUnused(kSecondAccount));
    EXPECT_EQ(storedBy(kSecondAccount), withUnused(kFirstAccount));
}

}  // namespace
}  // namespace protocol::oscar::interop
