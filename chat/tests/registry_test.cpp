#include <gtest/gtest.h>

#include "platform/clock.h"

#include "CGIFItem.h"
#include "CTime.h"
#include "chat_fixture.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace nuv::test {
namespace {

using Strings = std::vector<std::string>;
using Contacts = std::vector<CCLItem*>;

// Per row, "a" for a picture that animates and "S" for a stopped one, then a space.
std::string PictureFlags(const CListView::CLVItems& rows) {
    std::string flags;
    for (const auto& message : rows) {
        const CItems& body = message.GetElement(message.GetElementCount() - 1).items;
        for (int i = 0; i < body.GetCount(); ++i) {
            if (body.GetTypeAt(i) == CItem::kGIFType) {
                flags += static_cast<const CGIFItem*>(body.GetAt(i))->GetStopped() ? 'S' : 'a';
            }
        }
        flags += ' ';
    }
    return flags;
}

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
    const auto stopped = [this] { return PictureFlags(*chat_.FindRows(Ann())); };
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
    Incoming(Ann(), u":-) :-) :-) :-) :-) :-)");
    // The older message is the one that stops; it was drawn before.
    auto& rows = const_cast<CListView::CLVItems&>(*chat_.FindRows(Ann()));
    HDC screen = GetDC(nullptr);
    rows.front().SetLayout(240, 20, {CLVAnimationPosition{}});
    rows.front().SetCachedBitmap(CreateCompatibleBitmap(screen, 10, 10));
    ReleaseDC(nullptr, screen);
    Incoming(Ann(), u"");
    EXPECT_NE(rows.front().GetCachedBitmap(), nullptr) << "seven pictures: none stops";
    Incoming(Ann(), u"*OK*");
    EXPECT_EQ(rows.front().GetCachedBitmap(), nullptr);
    EXPECT_TRUE(rows.front().GetAnimationPositions().empty());
}

TEST_F(Registry, MessagesKeepWhoSentThemWhenAndWhatTheySaid) {
    chat_.ShowIncomingMessage(Ann(), 1'600'000'000, u"hello");
    DWORD sentAt = 0;
    Then([&] {
        driver_.Type(u"Hi");
        sentAt = CTime::GetCurrentTime().GetUnixTime();
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kSendCommand, 0);
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
    });
    Open(Ann());
    const auto& messages = chat_.FindState(Ann())->GetMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].direction, MessageDirection::Received);
    EXPECT_EQ(messages[0].sender, u"Ann");
    EXPECT_EQ(messages[0].unixTime, 1'600'000'000u);
    EXPECT_EQ(messages[0].text, u"hello");
    EXPECT_EQ(messages[0].delivery, DeliveryState::None);
    EXPECT_EQ(messages[1].direction, MessageDirection::Sent);
    EXPECT_EQ(messages[1].sender, u"Me");
    EXPECT_EQ(messages[1].unixTime, sentAt);
    EXPECT_EQ(messages[1].text, u"Hi");
    // The test's contacts belong to no protocol: nothing took the message.
    EXPECT_EQ(messages[1].id, protocol::kNoMessageId);
    EXPECT_EQ(messages[1].delivery, DeliveryState::Failed);
}

TEST_F(Registry, ADeliveryStateFindsItsMessageInAnyConversationAndShowsNothingNew) {
    chat_.ShowOwnMessage(Bob(), 5, 100, u"to Bob");
    chat_.ShowOwnMessage(Ann(), 6, 100, u"to Ann");
    Incoming(Ann(), u"reply");
    const Strings shownForAnn = Messages(Ann());
    chat_.SetDeliveryState(5, DeliveryState::Sent);
    chat_.SetDeliveryState(6, DeliveryState::Failed);
    chat_.SetDeliveryState(7, DeliveryState::Sent);  // no conversation holds it
    const auto states = [this](CCLItem* contact) {
        std::vector<DeliveryState> found;
        for (const ConversationMessage& message : chat_.FindState(contact)->GetMessages()) {
            found.push_back(message.delivery);
        }
        return found;
    };
    EXPECT_EQ(states(Bob()), std::vector<DeliveryState>{DeliveryState::Sent});
    EXPECT_EQ(states(Ann()),
              (std::vector<DeliveryState>{DeliveryState::Failed, DeliveryState::None}));
    EXPECT_EQ(Messages(Ann()), shownForAnn);
}

// With the marks shown, each own message carries its state before the header, changed in
// place as news comes: the body, its pictures and how far they played stay.
TEST_F(Registry, DeliveryMarksShowEachOwnMessagesStateAsItChanges) {
    WriteShowDeliveryMarks(1);
    std::vector<Strings> seen;
    int pictures = 0;
    const auto flags = [this] { return PictureFlags(*chat_.FindRows(Ann())); };
    std::string flagsBefore;
    Then([&] {
        // Sent while the window shows the conversation, under the own label.
        chat_.ShowOwnMessage(Ann(), 5, 100, u"first :-)");
        chat_.ShowOwnMessage(Ann(), 6, 100, u"second");
        chat_.ShowOwnMessage(Ann(), 7, 100, u"third");
        Incoming(Ann(), u"reply");
        seen.push_back(Messages(Ann()));
        pictures = chat_.GetPictureCount();
        flagsBefore = flags();
        chat_.SetDeliveryState(5, DeliveryState::Sent);
        chat_.SetDeliveryState(6, DeliveryState::Failed, FailureReason::RecipientOffline);
        chat_.SetDeliveryState(7, DeliveryState::Failed, FailureReason::Refused);
        seen.push_back(Messages(Ann()));
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
    });
    Open(Ann());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Strings{"\u25F7 Me : first :-)", "\u25F7 Me : second", "\u25F7 Me : third",
                                "Ann : reply"}));
    EXPECT_EQ(seen[1],
              (Strings{"\u2714 Me : first :-)",
                       "\u2718 Not delivered: the contact is offline and the server keeps no "
                       "messages.\nMe : second",
                       "\u2718 Not delivered: the server did not accept it.\nMe : third",
                       "Ann : reply"}));
    EXPECT_EQ(chat_.GetPictureCount(), pictures) << "no picture was built again";
    EXPECT_EQ(flags(), flagsBefore);

    // Turned off, the next opening shows the messages as they were written.
    WriteShowDeliveryMarks(0);
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Ann());
    EXPECT_EQ(Messages(Ann()),
              (Strings{"Me : first :-)", "Me : second", "Me : third", "Ann : reply"}));
}

// A new font draws every row again from its message: headers name the sender as the
// message came, and only the seven newest pictures animate.
TEST_F(Registry, ANewFontDrawsEveryRowAgainFromItsMessage) {
    for (int i = 0; i < 7; ++i) {
        Incoming(Ann(), u":-)");
    }
    Ann()->SetName(u"Anna");
    Incoming(Ann(), u"8-)");
    const Strings before = Messages(Ann());
    ASSERT_EQ(before.front(), "Ann : :-)");
    ASSERT_EQ(before.back(), "Anna : 8-)");
    chat_.SetChatFont({-20, u"DejaVu Sans"});
    EXPECT_EQ(Messages(Ann()), before);
    EXPECT_EQ(PictureFlags(*chat_.FindRows(Ann())), "S a a a a a a a ");
    for (const auto& row : *chat_.FindRows(Ann())) {
        for (int i = 0; i < row.GetElementCount(); ++i) {
            EXPECT_EQ(row.GetElement(i).font.lfHeight, -20);
        }
    }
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
        const auto& message = chat_.FindRows(contact)->front();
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
        {"close: a message-only conversation comes first and joins the strip",
         {1, 2},
         {0},
         Action::Close,
         false,
         0,
         {1, 0}},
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
    EXPECT_TRUE(ChosenInStrip().empty());
}

// With the setting on, the strip counts what waits in the other conversations, from before
// the window opened and while it is open, and the conversation the user steps to no longer
// counts; without it the strip says nothing.
TEST_F(Registry, TheStripCountsMessagesWaitingElsewhere) {
    for (const bool marked : {true, false}) {
        WriteMarkWaitingConversations(marked ? 1 : 0);
        Incoming(Bob(), u"before");
        std::vector<std::string> notes;
        const auto note = [&] { notes.push_back(chat_.GetContactStrip().GetNote().ToUTF8()); };
        Then([&] {
            note();
            Incoming(Cid(), u"one");
            Incoming(Cid(), u"two");
            Incoming(Ann(), u"shown at once");
            note();
            SendMessageW(chat_.GetWindow(), WM_COMMAND,
                         MAKEWPARAM(kItemsListId, kItemsListSelChange),
                         reinterpret_cast<LPARAM>(Cid()));
            note();
            SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
        });
        Open(Ann());
        if (marked) {
            EXPECT_EQ(notes, (std::vector<std::string>{"\u2709 1", "\u2709 3", "\u2709 1"}));
            EXPECT_EQ(StripItems(), (Contacts{Ann(), Bob(), Cid()}));
        } else {
            EXPECT_EQ(notes, (std::vector<std::string>{"", "", ""}));
        }
    }
}

// The title says who types in the conversation on screen, until it stops or its message
// arrives; typing elsewhere leaves the title alone.
TEST_F(Registry, TheTitleSaysWhenTheContactOnScreenTypes) {
    std::vector<std::string> titles;
    const auto title = [&] {
        WCHAR text[64] = {};
        GetWindowTextW(chat_.GetWindow(), text, 64);
        titles.push_back(CString(text).ToUTF8());
    };
    Then([&] {
        title();
        chat_.SetTyping(Ann(), protocol::TypingState::Typing);
        title();
        chat_.SetTyping(Bob(), protocol::TypingState::Typing);
        chat_.SetTyping(Ann(), protocol::TypingState::Paused);
        title();
        chat_.SetTyping(Ann(), protocol::TypingState::Typing);
        Incoming(Ann(), u"done");
        title();
        SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0);
    });
    Open(Ann());
    EXPECT_EQ(titles, (std::vector<std::string>{"Chat", "Ann is typing...", "Chat", "Chat"}));
    EXPECT_TRUE(chat_.IsTyping(Bob()));
    EXPECT_FALSE(chat_.IsTyping(Ann()));
}

// With times shown, each header starts with its message's time: the time of day for
// today's, with the date for older ones, such as a message the server kept.
TEST_F(Registry, MessageTimesStartTheirHeaders) {
    WriteShowMessageTimes(1);
    const DWORD now = CTime::GetCurrentTime().GetUnixTime();
    const CString today = CTime(now).GetShortDateString();
    const CString older = CTime(1'600'000'000).GetShortDateString();
    chat_.ShowIncomingMessage(Ann(), now, u"new");
    chat_.ShowIncomingMessage(Ann(), 1'600'000'000, u"kept");
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Ann());
    EXPECT_EQ(Messages(Ann()), (Strings{today.SubString(11, 5).ToUTF8() + " Ann : new",
                                        older.ToUTF8() + " Ann : kept"}));
}

// A conversation that was never on screen draws its rows when it is first shown, as they
// would have been drawn when each message came: a time of day stays a time of day the next
// day, the pictures stop as they would have, and none is built before.
TEST_F(Registry, RowsDrawnWhenFirstShownAreTheRowsOfWhenTheMessagesCame) {
    WriteShowMessageTimes(1);
    // The settings are read when the window opens.
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Bob());
    const int pictures = chat_.GetPictureCount();
    const DWORD now = CTime::GetCurrentTime().GetUnixTime();
    for (int i = 0; i < 40; ++i) {
        chat_.ShowIncomingMessage(Ann(), now, u":-)");
    }
    EXPECT_EQ(chat_.GetPictureCount(), pictures);
    platform::Clock::Get().Advance(24 * 60 * 60 * 1000);
    Then([&] { SendMessageW(chat_.GetWindow(), WM_COMMAND, kBackCommand, 0); });
    Open(Ann());
    const std::string timeOfDay = CTime(now).GetShortDateString().SubString(11, 5).ToUTF8();
    EXPECT_EQ(Messages(Ann()), Strings(kMaxConversationMessages, timeOfDay + " Ann : :-)"));
    EXPECT_EQ(chat_.GetPictureCount(), pictures + static_cast<int>(kMaxConversationMessages));
    std::string newestSevenAnimate;
    for (std::size_t row = 0; row < kMaxConversationMessages; ++row) {
        newestSevenAnimate += row + 7 < kMaxConversationMessages ? "S " : "a ";
    }
    EXPECT_EQ(PictureFlags(*chat_.FindRows(Ann())), newestSevenAnimate);
}

}  // namespace
}  // namespace nuv::test
