#include <gtest/gtest.h>

#include "CGIFItem.h"
#include "chat_fixture.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace nuv::test {
namespace {

using Strings = std::vector<std::string>;
using Contacts = std::vector<CCLItem*>;

class Registry : public ChatWindowTest {
  protected:
    void SetUp() override {
        ChatWindowTest::SetUp();
        LoadSmileys(kAnimatedSmileys);
    }
};

TEST_F(Registry, TheThirtyFirstMessageDropsTheFirst) {
    for (int i = 1; i <= 31; ++i) {
        Incoming(Ann(), CString::FromUTF8(std::to_string(i)));
    }
    const Strings messages = Messages(Ann());
    ASSERT_EQ(messages.size(), 30u);
    EXPECT_EQ(messages.front(), "Ann : 2");
    EXPECT_EQ(messages.back(), "Ann : 31");
}

TEST_F(Registry, OnlyTheSevenNewestPicturesAnimate) {
    // Five messages of one picture, then one of two: seven pictures.
    const auto stopped = [this] {
        std::string flags;
        for (const auto& message : chat_.FindState(Ann())->messages) {
            const CItems& body = message.GetElement(message.GetElementCount() - 1).items;
            for (int i = 0; i < body.GetCount(); ++i) {
                if (body.GetTypeAt(i) == CItem::kGIFType) {
                    flags += static_cast<const CGIFItem*>(body.GetAt(i))->GetStopped() ? 'S' : 'a';
                }
            }
            flags += ' ';
        }
        return flags;
    };
    for (int i = 0; i < 5; ++i) {
        Incoming(Ann(), u":-)");
    }
    Incoming(Ann(), u":-( and ;-)");
    EXPECT_EQ(stopped(), "a a a a a aa ") << "seven pictures all animate";
    Incoming(Ann(), u"8-)");
    EXPECT_EQ(stopped(), "S a a a a aa a ") << "the eighth stops the oldest";
    Incoming(Ann(), u"no picture");
    Incoming(Ann(), u":-D");
    EXPECT_EQ(stopped(), "S S a a a aa a  a ") << "a ninth stops the next";
}

TEST_F(Registry, AStoppedPictureTakesItsMessagesCachedDrawingAway) {
    Incoming(Ann(), u":-)");
    CListView::CLVItem message;
    CLVItemElement body;
    body.items = chat_.BuildMessageBody(u":-) :-) :-) :-) :-) :-)");
    message.AddElement(body);
    chat_.AppendMessage(Ann(), message);
    // The older message is the one that stops; it was drawn before.
    ConversationState& state = const_cast<ConversationState&>(*chat_.FindState(Ann()));
    HDC screen = GetDC(nullptr);
    state.messages.front().SetLayout(240, 20, {CLVAnimationPosition{}});
    state.messages.front().SetCachedBitmap(CreateCompatibleBitmap(screen, 10, 10));
    ReleaseDC(nullptr, screen);
    chat_.AppendMessage(Ann(), CListView::CLVItem{});
    EXPECT_NE(state.messages.front().GetCachedBitmap(), nullptr) << "seven pictures: none stops";
    chat_.ShowIncomingMessage(Ann(), 0, u"*OK*");
    EXPECT_EQ(state.messages.front().GetCachedBitmap(), nullptr);
    EXPECT_TRUE(state.messages.front().GetAnimationPositions().empty());
}

TEST_F(Registry, ListConversationsAppendsInAddressOrderAndCountsTheWholeList) {
    Incoming(Cid(), u"c");
    chat_.OpenConversation(Ann());
    Incoming(Bob(), u"b");
    Contacts list{Dee()};
    EXPECT_EQ(chat_.ListConversations(list), 4);
    EXPECT_EQ(list, (Contacts{Dee(), Ann(), Bob(), Cid()}));
    EXPECT_EQ(StripItems(), Contacts{Ann()}) << "an incoming message opens no strip entry";
}

TEST_F(Registry, SetChatFontReachesEveryStoredMessage) {
    Incoming(Ann(), u"one");
    Incoming(Bob(), u"two");
    chat_.SetChatFont({-20, u"A face name longer than thirty-one characters"});
    for (CCLItem* contact : {Ann(), Bob()}) {
        const auto& message = chat_.FindState(contact)->messages.front();
        EXPECT_EQ(message.GetCachedSize(), 0);
        for (int i = 0; i < message.GetElementCount(); ++i) {
            const LOGFONTW& font = message.GetElement(i).font;
            EXPECT_EQ(font.lfHeight, -20);
            EXPECT_EQ(CString(font.lfFaceName), CString(u"A face name longer than thirty-"));
        }
    }
}

TEST_F(Registry, RemovingAContactWithoutConversationChangesNothing) {
    chat_.OpenConversation(Ann());
    chat_.RemoveConversation(Bob());
    EXPECT_EQ(StripItems(), Contacts{Ann()});
    EXPECT_NE(chat_.FindState(Ann()), nullptr);
}

TEST_F(Registry, GetActiveContactAnswersOnlyWhileTheWindowIsOpen) {
    CCLItem* whileOpen = nullptr;
    Then([&] {
        whileOpen = chat_.GetActiveContact();
        SendMessageW(chat_.GetWindow(), WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(Open(Bob()), 1);
    EXPECT_EQ(whileOpen, Bob());
    EXPECT_EQ(chat_.GetActiveContact(), nullptr);
    EXPECT_EQ(OwnerLog(), (Strings{"shown Bob", "rebuild"}));
}

// Close and contact deletion with the window open: which conversation is shown next, or
// whether the window ends.
TEST_F(Registry, CloseAndRemoveRules) {
    enum class Action { Close, RemoveCurrent, RemoveOther };
    struct Case {
        const char* name;
        std::vector<int> opened;    // through OpenConversation, the last one shown
        std::vector<int> incoming;  // conversations made by a message only
        Action action;
        bool ends;
        int shownNext;  // the contact shown afterwards when the window stays
        std::vector<int> strip;
    };
    const Case cases[] = {
        {"close the only one", {0}, {}, Action::Close, true, -1, {}},
        {"close one of two", {0, 1}, {}, Action::Close, false, 0, {0}},
        {"close: lowest address first", {3, 1, 2}, {}, Action::Close, false, 1, {3, 1}},
        {"close: a message-only conversation comes first and joins the strip", {1, 2}, {0},
         Action::Close, false, 0, {1, 0}},
        {"remove the only one", {2}, {}, Action::RemoveCurrent, true, -1, {}},
        {"remove the current one of two", {1, 0}, {}, Action::RemoveCurrent, false, 1, {1}},
        {"remove another one", {1, 0}, {}, Action::RemoveOther, false, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 4; ++i) {
            chat_.RemoveConversation(Contact(i));
        }
        OwnerLog().clear();
        for (int index : c.incoming) {
            Incoming(Contact(index), u"hello");
        }
        for (std::size_t i = 0; i + 1 < c.opened.size(); ++i) {
            chat_.OpenConversation(Contact(c.opened[i]));
        }
        CCLItem* shown = Contact(c.opened.back());
        CCLItem* afterwards = nullptr;
        Then([&] {
            switch (c.action) {
                case Action::Close:
                    SendMessageW(chat_.GetWindow(), WM_COMMAND, kCloseChatCommand, 0);
                    break;
                case Action::RemoveCurrent:
                    chat_.RemoveConversation(shown);
                    break;
                case Action::RemoveOther:
                    chat_.RemoveConversation(Contact(c.opened.front()));
                    break;
            }
            afterwards = chat_.GetActiveContact();
            if (chat_.GetWindow() != nullptr) {
                SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
            }
        });
        EXPECT_EQ(Open(shown), 1);
        if (c.ends) {
            EXPECT_EQ(afterwards, nullptr);
            EXPECT_EQ(OwnerLog().back(), "rebuild");
        } else {
            EXPECT_EQ(afterwards, Contact(c.shownNext));
            EXPECT_EQ(OwnerLog()[OwnerLog().size() - 2],
                      "shown " + Contact(c.shownNext)->GetDisplayName().ToUTF8());
        }
        Contacts strip;
        for (int index : c.strip) {
            strip.push_back(Contact(index));
        }
        EXPECT_EQ(StripItems(), strip);
    }
}

TEST_F(Registry, RemovingTheCurrentContactWhileClosedPicksTheNextWithoutLoading) {
    chat_.OpenConversation(Bob());
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Ann());
    OwnerLog().clear();
    chat_.RemoveConversation(Ann());
    EXPECT_EQ(chat_.GetActiveContact(), nullptr);
    EXPECT_TRUE(OwnerLog().empty());
    EXPECT_EQ(chat_.GetContactStrip().GetCurrent(), Bob());
    // The next opening shows the contact it was asked for.
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Cid());
    EXPECT_EQ(OwnerLog().front(), "shown Cid");
}

// Opening another contact while the window is up switches the window to it, so that the
// window's content is saved into the conversation it belongs to.
TEST_F(Registry, ShowConversationWhileOpenSwitchesAndKeepsEachDraftWithItsContact) {
    INT_PTR second = -1;
    Then([&] { driver_.Type(u"draft for Ann"); });
    Then([&] {
        second = chat_.ShowConversation(owner_, Bob(), u"Me again");
        Incoming(Bob(), u"hi from Bob");
        driver_.Type(u"for Bob");
    });
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Ann());
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Unsent(Ann()), "draft for Ann");
    EXPECT_EQ(Unsent(Bob()), "for Bob");
    EXPECT_EQ(Messages(Bob()), Strings{"Bob : hi from Bob"});
    EXPECT_TRUE(Messages(Ann()).empty());
}

// A window ended by closing its last conversation still holds that conversation: a later
// message from the same contact starts a new one rather than bringing the closed one back.
TEST_F(Registry, AMessageAfterTheLastConversationWasClosedStartsAfresh) {
    Incoming(Ann(), u"old");
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kCloseChatCommand, 0); });
    EXPECT_EQ(Open(Ann()), 1);
    EXPECT_EQ(chat_.FindState(Ann()), nullptr);
    Incoming(Ann(), u"new");
    EXPECT_EQ(Messages(Ann()), Strings{"Ann : new"});
}

TEST_F(Registry, AStripSwitchToARemovedContactIsIgnored) {
    chat_.OpenConversation(Bob());
    Then([&] {
        chat_.RemoveConversation(Bob());
        // The strip's posted switch arrives after the contact has gone.
        SendMessageW(chat_.GetWindow(), WM_COMMAND, MAKEWPARAM(kItemsListId, kItemsListSelChange),
                     reinterpret_cast<LPARAM>(Bob()));
        EXPECT_EQ(chat_.GetActiveContact(), Ann());
        EXPECT_EQ(chat_.FindState(Bob()), nullptr);
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
    });
    Open(Ann());
    EXPECT_TRUE(unreadRemoved_.empty());
}

}  // namespace
}  // namespace nuv::test
