// Adding contacts and authorisation through the protocol object on the demo network: what
// the program is told, what the menu offers and what the status icon shows.
#include <memory>

#include "CDrawInfo.h"
#include "StatusIcon.h"
#include "platform/surface.h"
#include "protocol_fixture.h"
#include "win32/gdi.h"

namespace protocol::testing {
namespace {

const CMenuItemInfo* FindItem(const CMenuInfo& menu, std::u16string_view caption) {
    for (const auto& item : menu.items) {
        if (item.caption == caption) {
            return &item;
        }
    }
    return nullptr;
}

TEST_F(ProtocolTest, AddedContactsWaitForTheirAnswerWhichTheProgramIsTold) {
    EXPECT_EQ(FindItem(protocol_->GetMenu(), u"Add contact..."), nullptr);
    LogIn();
    EXPECT_NE(FindItem(protocol_->GetMenu(), u"Add contact..."), nullptr);
    Network().AddContact({u"5551234", u"Lena", u"Friends", u"Hi"});
    Network().AddContact({u"5551235", u"Max", u"Family", u""});
    Settle();
    EXPECT_EQ(handler_.Take(),
              (std::vector<std::string>{"OnContactAdd 5551234", "OnGroupAdd Family",
                                        "OnContactAdd 5551235"}));
    CCLItem* lena = Contact(u"5551234");
    ASSERT_NE(lena, nullptr);
    EXPECT_EQ(lena->GetAuthorisation(), Authorisation::Awaited);

    Network().AnswerRequest(u"5551234", true, {});
    Network().AnswerRequest(u"5551235", false, u"No");
    // An answer nobody waits for changes nothing.
    Network().AnswerRequest(u"281045", false, {});
    Settle();
    EXPECT_EQ(handler_.Take(),
              (std::vector<std::string>{"OnContactUpdate 5551234", "OnContactUpdate 5551235"}));
    EXPECT_EQ(lena->GetAuthorisation(), Authorisation::Granted);
    EXPECT_EQ(Contact(u"5551235")->GetAuthorisation(), Authorisation::Denied);
    EXPECT_EQ(Contact(u"281045")->GetAuthorisation(), Authorisation::Granted);
}

TEST_F(ProtocolTest, RequestsWaitQuietlyAndMarkTheStatusIcon) {
    auto surface = std::make_shared<platform::gdi::Surface>(16, 16);
    const RECT all{0, 0, 16, 16};
    HDC hdc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, all);
    CDrawInfo info;
    info.hdc = hdc;
    info.rect = all;
    const auto corner = [&] {
        protocol_->DrawStatusIcon(&info);
        const COLORREF c = surface->Row(3)[13];
        return RGB(static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c));
    };
    LogIn();
    const COLORREF plain = corner();
    EXPECT_NE(FindItem(protocol_->GetMenu(), u"Requests..."), nullptr);

    // A notice alone leaves the icon as it is.
    Network().AddUser(u"7770003");
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
    EXPECT_EQ(corner(), plain);
    // The program hears once of a burst of requests, and the icon gets its mark.
    Network().AskUser(u"7770001", u"Hello");
    Network().AskUser(u"7770002", u"Hello too");
    // Not a contact's key: nothing waits.
    Network().AskUser(u"../x", u"Hello");
    Settle();
    EXPECT_EQ(handler_.Take(), (std::vector<std::string>{"OnMenuChanged"}));
    EXPECT_NE(corner(), plain);
    ASSERT_EQ(protocol_->WaitingRequests().Waiting().size(), 3u);
    EXPECT_TRUE(protocol_->WaitingRequests().Waiting()[0].addedOnly);
    DeleteDC(hdc);
}

TEST_F(ProtocolTest, RenamedAndRemovedContactsFollowTheNetwork) {
    LogIn();
    Network().SetContactName(u"281045", u"Anna B.");
    Network().RemoveContact(u"420117");
    Settle();
    EXPECT_EQ(handler_.Take(),
              (std::vector<std::string>{"OnContactUpdate 281045", "OnContactDelete 420117"}));
    EXPECT_EQ(Contact(u"281045")->GetDisplayName(), u"Anna B.");
    EXPECT_EQ(Contact(u"420117"), nullptr);
    // While offline the network takes no change.
    protocol_->Logoff();
    Settle();
    handler_.Take();
    Network().SetContactName(u"281046", u"Ben");
    Settle();
    EXPECT_TRUE(handler_.Take().empty());
}

}  // namespace
}  // namespace protocol::testing
