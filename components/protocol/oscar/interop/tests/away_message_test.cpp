// A contact's away message read through the independent server: an old client sets it,
// and NUV's row menu shows it.
#include "interop_fixture.h"
#include "toc_session.h"

namespace protocol::oscar::interop {
namespace {

TEST_F(InteropTest, TheRowMenuReadsTheAwayMessageAnotherClientLeft) {
    TocSession oldClient(server().TocPort(), kSecondAccount.uin, kSecondAccount.password);
    oldClient.SetAway("Back at five");
    first().Start(HideGroups() + Connect(kFirstAccount) + "wait-text " + kSecondAsSeenByFirst +
                  " 20\n" + "wait-text Online 1 20\ntap-text " + kSecondAsSeenByFirst +
                  "\nkey soft2\nmenu Away message\nwait-text Back at five 20\n" +
                  first().ScreenshotLine("away") + "answer ok\n");
    EXPECT_TRUE(Finished(first()));
}

}  // namespace
}  // namespace protocol::oscar::interop
