// ICQ details through the independent server: the other account's, which the server
// holds, shown by the row menu; the user's own edited in the program and stored where the
// server's management side reads them.
#include "interop_fixture.h"

namespace protocol::oscar::interop {
namespace {

TEST_F(InteropTest, TheOtherAccountsDetailsAreShownAndTheOwnAreStoredOnTheServer) {
    const HttpResponse set = server().Api().Request(
        "PUT", "/user/" + kSecondAccount.uin + "/icq",
        R"({"basic_info":{"nickname":"Jürgen","first_name":"Jürgen","last_name":"Petrov",)"
        R"("city":"Köln"},"notes":"Chess\nand choirs"})");
    ASSERT_LT(set.status, 300) << set.body;

    // The e-mail field is the fourth; the city field follows it.
    first().Start(HideGroups() + Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst +
                  " 20\ntap-text " + kSecondAsSeenByFirst +
                  "\nkey soft2\nmenu Details\nwait-text City: Köln 20\n"
                  "expect-text Last name: Petrov\nexpect-text Chess\n" +
                  first().ScreenshotLine("contact") +
                  "key back\nkey soft1\nkey down\nkey right\nmenu My details...\n"
                  "wait-text Edit... 20\nkey enter\nwait-text Edit my details 20\n"
                  "type Ånna\nkey down\nkey down\nkey down\ntype anna@example.org\n"
                  "key down\ntype Tromsø\nbutton OK\n"
                  "wait-text Your details are stored on the server. 20\nanswer ok\n");
    ASSERT_TRUE(Finished(first()));

    const HttpResponse stored =
        server().Api().Request("GET", "/user/" + kFirstAccount.uin + "/icq");
    EXPECT_NE(stored.body.find(R"("nickname":"Ånna")"), std::string::npos) << stored.body;
    EXPECT_NE(stored.body.find(R"("email":"anna@example.org")"), std::string::npos);
    EXPECT_NE(stored.body.find(R"("city":"Tromsø")"), std::string::npos);
}

}  // namespace
}  // namespace protocol::oscar::interop
