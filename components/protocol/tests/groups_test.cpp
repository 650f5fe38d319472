// Moving contacts between groups and changing the groups themselves through the protocol
// object on the demo network: what the program is told, and what the next start shows.
#include <fstream>
#include <string>
#include <vector>

#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

class GroupsTest : public ProtocolTest {
  protected:
    std::vector<std::u16string> GroupNames() {
        std::vector<std::u16string> names;
        for (CCLGroup* group : protocol_->GetContactList().Groups()) {
            names.push_back(group->GetDisplayName().Str());
        }
        return names;
    }

    std::u16string GroupOf(const char16_t* uin) {
        CCLGroup* group = protocol_->GetContactList().GetGroup(Contact(uin));
        return group ? group->GetDisplayName().Str() : u"";
    }

    // A new protocol object on the same device, as at the next start, logged in.
    void Restart() {
        protocol_.reset();
        protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_);
        handler_.protocol = protocol_.get();
        LogIn();
    }
};

TEST_F(GroupsTest, MovesAndGroupChangesReachTheProgramAndStayForTheNextStart) {
    LogIn();
    Network().MoveContact(u"281046", u"Work");
    Network().MoveContact(u"281048", u"Choir");
    Network().RenameGroup(u"Work", u"Office");
    Network().CreateGroup(u"Empty");
    Settle();
    EXPECT_EQ(handler_.Take(),
              (std::vector<std::string>{"OnContactUpdate 281046", "OnGroupAdd Choir",
                                        "OnContactUpdate 281048", "OnGroupUpdate",
                                        "OnGroupAdd Empty", "OnMenuChanged"}));
    EXPECT_EQ(GroupOf(u"281046"), u"Office");
    EXPECT_EQ(GroupOf(u"281048"), u"Choir");

    // A group that holds contacts stays; an empty one goes.
    Network().RemoveGroup(u"Office");
    Network().RemoveGroup(u"Empty");
    Settle();
    EXPECT_EQ(handler_.Take(), (std::vector<std::string>{"OnGroupDelete"}));
    const std::vector<std::u16string> groups{u"Friends", u"Office", u"Choir"};
    EXPECT_EQ(GroupNames(), groups);

    Restart();
    EXPECT_EQ(GroupNames(), groups);
    EXPECT_EQ(GroupOf(u"281046"), u"Office");
    EXPECT_EQ(GroupOf(u"281048"), u"Choir");
    EXPECT_EQ(GroupOf(u"500001"), u"");

    // A network file edited since is what the demo shows from then on.
    std::ofstream(root_ / "Program Files" / "NUV" / "simulated_network.txt", std::ios::app)
        << "# edited\n";
    Restart();
    EXPECT_EQ(GroupNames(), (std::vector<std::u16string>{u"Friends", u"Work"}));
    EXPECT_EQ(GroupOf(u"281046"), u"Friends");
}

TEST_F(GroupsTest, WhileOfflineTheNetworkTakesNoChange) {
    Network().MoveContact(u"281046", u"Work");
    Network().CreateGroup(u"Empty");
    Settle();
    LogIn();
    EXPECT_EQ(GroupOf(u"281046"), u"Friends");
    EXPECT_EQ(GroupNames(), (std::vector<std::u16string>{u"Friends", u"Work"}));
}

}  // namespace
}  // namespace protocol::testing
