// The privacy lists through the protocol object on the demo network: blocking, which drops
// whatever a blocked UIN sends even when the server passes it on, and the visible and
// invisible lists, all kept on the server and changed from the contact's row menu.
#include <algorithm>

#include "protocol_fixture.h"

namespace protocol::testing {
namespace {

using Events = std::vector<std::string>;

// Picks the row menu item of `contact` that reads `caption`; false when it has none.
bool Pick(CREDAzezovev& protocol, CCLItem* contact, std::u16string_view caption) {
    for (const auto& item : contact->GetMenu().items) {
        if (item.caption == caption && item.callback) {
            item.callback(&protocol, contact);
            return true;
        }
    }
    return false;
}

bool Offers(CCLItem* contact, std::u16string_view caption) {
    const auto items = contact->GetMenu().items;
    return std::any_of(items.begin(), items.end(),
                       [&](const CMenuItemInfo& item) { return item.caption == caption; });
}

// Everything someone can send the user, from `uin`.
void SendEverything(SimulatedNetwork& network, const std::u16string& uin) {
    network.DeliverMessage(uin, u"Hello from " + uin);
    network.SetContactTyping(uin, TypingState::Typing);
    network.AskUser(uin, u"May I add you?");
    network.AddUser(uin);
}

TEST_F(ProtocolTest, NothingOfABlockedUinReachesTheUserUntilUnblocked) {
    protocol_->SetNoticeReceiver(&handler_);
    LogIn();
    CCLItem* anna = Contact(u"281045");
    ASSERT_TRUE(Pick(*protocol_, anna, u"Block"));
    // Someone outside the list, blocked by another client of the account.
    Network().ChangePrivacy({u"7770001", PrivacyList::Ignored}, true);
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnMenuChanged"}));
    EXPECT_EQ(Network().ListsOf(u"281045"), std::vector{PrivacyList::Ignored});
    EXPECT_TRUE(Offers(anna, u"Unblock"));
    EXPECT_FALSE(Offers(anna, u"Block"));

    for (const std::u16string uin : {u"281045", u"7770001"}) {
        SendEverything(Network(), uin);
    }
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
    EXPECT_TRUE(protocol_->WaitingRequests().Empty());
    EXPECT_EQ(Contact(u"7770001"), nullptr);

    ASSERT_TRUE(Pick(*protocol_, anna, u"Unblock"));
    Settle();
    handler_.Take();
    EXPECT_TRUE(Offers(anna, u"Block"));
    SendEverything(Network(), u"281045");
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281045 Hello from 281045",
                                       "Typing 281045 2", "OnMenuChanged"}));
    EXPECT_EQ(protocol_->WaitingRequests().Waiting().size(), 1u);
}

TEST_F(ProtocolTest, BlockingDropsTheRequestThatWaitsFromThatUin) {
    LogIn();
    Network().AskUser(u"281045", u"Spam");
    Network().AskUser(u"7770002", u"Hello");
    Settle();
    ASSERT_EQ(protocol_->WaitingRequests().Waiting().size(), 2u);
    ASSERT_TRUE(Pick(*protocol_, Contact(u"281045"), u"Block"));
    Settle();
    ASSERT_EQ(protocol_->WaitingRequests().Waiting().size(), 1u);
    EXPECT_EQ(protocol_->WaitingRequests().Waiting()[0].uin, u"7770002");
}

TEST_F(ProtocolTest, VisibleAndInvisibleListsExcludeEachOtherAndOutliveARestart) {
    LogIn();
    CCLItem* ben = Contact(u"281046");
    ASSERT_TRUE(Pick(*protocol_, ben, u"Add to visible list"));
    Settle();
    EXPECT_EQ(Network().ListsOf(u"281046"), std::vector{PrivacyList::Visible});
    EXPECT_TRUE(Offers(ben, u"Remove from visible list"));
    ASSERT_TRUE(Pick(*protocol_, ben, u"Add to invisible list"));
    ASSERT_TRUE(Pick(*protocol_, Contact(u"420117"), u"Block"));
    Settle();
    EXPECT_EQ(Network().ListsOf(u"281046"), std::vector{PrivacyList::Invisible});
    EXPECT_TRUE(Offers(ben, u"Add to visible list"));
    EXPECT_TRUE(Offers(ben, u"Remove from invisible list"));

    // The next start reads the lists the network kept.
    protocol_.reset();
    UseAsDemoNetwork();
    protocol_ = std::make_unique<CREDAzezovev>(&handler_, loop_.GetMessageQueue(), &context_);
    handler_.protocol = protocol_.get();
    LogIn();
    EXPECT_TRUE(protocol_->Privacy().Holds({u"281046", PrivacyList::Invisible}));
    EXPECT_TRUE(protocol_->Privacy().Ignores(u"420117"));
    EXPECT_TRUE(Offers(Contact(u"420117"), u"Unblock"));

    // Offline the lists cannot change, and the row menu does not offer it.
    protocol_->Logoff();
    Settle();
    EXPECT_FALSE(Offers(Contact(u"281046"), u"Remove from invisible list"));
}

TEST_F(ProtocolTest, PrivacyNewsAboutWhatIsNoUinChangesNothing) {
    LogIn();
    for (const std::u16string& bad :
         std::vector<std::u16string>{u"", u"../281045", u"12", std::u16string(300, u'7')}) {
        Network().ChangePrivacy({bad, PrivacyList::Ignored}, true);
    }
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
    EXPECT_FALSE(protocol_->Privacy().Ignores(u"../281045"));
    // Nobody listed was blocked by it.
    Network().DeliverMessage(u"281045", u"Still here");
    Settle();
    EXPECT_EQ(handler_.Take(), (Events{"OnReceivMessage 281045 Still here"}));
}

}  // namespace
}  // namespace protocol::testing
