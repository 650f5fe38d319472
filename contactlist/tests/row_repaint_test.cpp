// A change repaints only the rows it reaches, and what the window then shows is exactly what
// a repaint of the whole list shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "RowDrawing.h"
#include "win32/user.h"
#include "window_fixture.h"

namespace nuv::test {
namespace {

// The list's pixels and texts as the screen shows them, the texts by place.
struct Shown {
    std::vector<std::uint32_t> pixels;
    std::vector<std::tuple<std::u16string, LONG, LONG>> texts;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    for (const auto& [text, left, top] : shown.texts) {
        *out << std::string(text.begin(), text.end()) << "@" << left << "," << top << " ";
    }
}

// Friends: F1 to F8, F2 and F5 online; Work: W1 to W8, W3 online; no group: U1. Grouped
// mode, so the window first shows <Friends> F2 F5 F1 F3 F4 F6 F7 F8 <Work> W3 ...
class RowRepaint : public ControlWindow {
  public:
    void SetUp() override {
        ControlWindow::SetUp();
        for (const char16_t* name : {u"F1", u"F2", u"F3", u"F4", u"F5", u"F6", u"F7", u"F8"}) {
            Add(name, u"Friends");
        }
        for (const char16_t* name : {u"W1", u"W2", u"W3", u"W4", u"W5", u"W6", u"W7", u"W8"}) {
            Add(name, u"Work");
        }
        Add(u"U1");
        Attach();
        for (const char16_t* name : {u"F2", u"F5", u"W3"}) {
            LogIn(Named(name));
        }
        CreateControl();
    }

    // By the name the contact was added with.
    CCLItem* Named(const std::u16string& name) { return added_.at(name); }

    // The protocol changed the contact's status and tells the list.
    void SetStatus(const std::u16string& name, ContactStatus status) {
        Named(name)->SetStatus(status);
        control_.UpdateContact(Named(name));
    }

    Shown Screen() {
        RECT client{};
        GetClientRect(Window(), &client);
        const POINT origin = ToScreen(0, 0);
        const auto& screen = driver_.Screen();
        Shown shown;
        for (int y = origin.y; y < origin.y + client.bottom; ++y) {
            const std::uint32_t* row = screen.Row(y) + origin.x;
            shown.pixels.insert(shown.pixels.end(), row, row + client.right);
        }
        for (const auto& text : screen.Texts()) {
            const int middle = (text.rect.top + text.rect.bottom) / 2;
            if (middle >= origin.y && middle < origin.y + client.bottom) {
                shown.texts.emplace_back(text.text, text.rect.left, text.rect.top);
            }
        }
        std::sort(shown.texts.begin(), shown.texts.end());  // the order they were drawn in
        return shown;
    }

    CContactListCtrl& List() { return control_; }
    CCLItem* Add(const char16_t* name, const char16_t* group = u"") {
        return added_[name] = RosterFixture::Add(name, group);
    }
    void Key(const char* name) { ControlWindow::Key(name); }
    using ControlWindow::Tap;
    using RosterFixture::LogIn;
    using RosterFixture::LogOff;
    void Scroll(WORD code) { ControlWindow::Scroll(code); }
    void Idle() { driver_.Idle(); }

  private:
    std::map<std::u16string, CCLItem*> added_;
};

struct Change {
    const char* name;
    std::function<void(RowRepaint&)> before;  // the state the change starts from, painted
    std::function<void(RowRepaint&)> change;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class EachChange : public RowRepaint, public testing::WithParamInterface<Change> {};

TEST_P(EachChange, LeavesTheWindowAsAWholeRepaintDoes) {
    if (GetParam().before) {
        GetParam().before(*this);
        Idle();
    }
    const Shown unchanged = Screen();
    GetParam().change(*this);
    Idle();
    const Shown updated = Screen();
    const int rowsLaidOut = control_.GetRowsLaidOut();
    EXPECT_NE(updated, unchanged) << "the change shows nowhere";

    control_.Invalidate();
    UpdateWindow(Window());
    const Shown whole = Screen();
    EXPECT_EQ(updated, whole);
    EXPECT_EQ(rowsLaidOut, control_.GetRowsLaidOut());
}

const Change kChanges[] = {
    {"StatusKeepingItsPlace", {}, [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Away); }},
    {"StatusMovingDown", {}, [](RowRepaint& t) { t.SetStatus(u"F5", ContactStatus::Offline); }},
    {"StatusMovingUp", {}, [](RowRepaint& t) { t.SetStatus(u"F7", ContactStatus::Online); }},
    {"Login", {}, [](RowRepaint& t) { t.LogIn(t.Named(u"F8")); }},
    {"Logoff", {}, [](RowRepaint& t) { t.LogOff(t.Named(u"F2")); }},
    {"Added", {}, [](RowRepaint& t) { t.List().AddContact(t.Add(u"F0", u"Friends")); }},
    {"Removed", {}, [](RowRepaint& t) { t.List().DeleteContact(t.Named(u"F3")); }},
    {"Renamed",
     {},
     [](RowRepaint& t) {
         t.Named(u"F1")->SetName(u"F9");
         t.List().UpdateContact(t.Named(u"F1"));
     }},
    {"RenamedWhileReportedTwice",  // one of its two rows moves to the end
     [](RowRepaint& t) { t.List().AddContact(t.Named(u"F3")); },
     [](RowRepaint& t) {
         t.Named(u"F3")->SetName(u"F9");
         t.List().UpdateContact(t.Named(u"F3"));
     }},
    {"MessageArrived", {}, [](RowRepaint& t) { t.List().MessageArrived(t.Named(u"F6")); }},
    {"MessagesRead", [](RowRepaint& t) { t.List().MessageArrived(t.Named(u"F6")); },
     [](RowRepaint& t) { t.List().MessagesRead(t.Named(u"F6")); }},
    {"SelectionMoved", {}, [](RowRepaint& t) { t.Key("down"); }},
    {"SelectionMovedUp",
     [](RowRepaint& t) {
         t.Key("down");
         t.Key("down");
     },
     [](RowRepaint& t) { t.Key("up"); }},
    {"SelectionTapped", {}, [](RowRepaint& t) { t.Tap(100, 5 * t.List().GetRowHeight() + 2); }},
    {"SelectionScrolledIntoView",
     {},
     [](RowRepaint& t) {
         for (int row = 0; row < 12; ++row) {
             t.Key("down");
         }
     }},
    {"GroupCollapsed", {}, [](RowRepaint& t) { t.Key("left"); }},
    {"Scrolled", {}, [](RowRepaint& t) { t.Scroll(SB_LINEDOWN); }},
    {"StatusWhileScrolled", [](RowRepaint& t) { t.Scroll(SB_PAGEDOWN); },
     [](RowRepaint& t) { t.SetStatus(u"W3", ContactStatus::Offline); }},
    {"StatusAtTheEndWhileScrolledThere",
     [](RowRepaint& t) {
         t.Scroll(SB_PAGEDOWN);
         t.Scroll(SB_PAGEDOWN);
     },
     [](RowRepaint& t) { t.SetStatus(u"W7", ContactStatus::Away); }},
    {"LastRowRenamedWhileScrolledToIt",
     [](RowRepaint& t) {
         t.Scroll(SB_PAGEDOWN);
         t.Scroll(SB_PAGEDOWN);
     },
     [](RowRepaint& t) {
         t.Named(u"U1")->SetName(u"U9");
         t.List().UpdateContact(t.Named(u"U1"));
     }},
    {"HideOffline", {}, [](RowRepaint& t) { t.List().SetHideOffline(1); }},
    {"FontChanged",
     {},
     [](RowRepaint& t) {
         t.List().SetFont({-16, u"Tahoma"});
     }},
    {"StatusUnderCountingHeaders", [](RowRepaint& t) { t.List().SetShowGroups(0); },
     [](RowRepaint& t) { t.SetStatus(u"F5", ContactStatus::Offline); }},
};
INSTANTIATE_TEST_SUITE_P(Changes, EachChange, testing::ValuesIn(kChanges),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A change to one contact that keeps its row in place, on the plain and the dense screen: when
// only its status icon differs, only the icon's square is invalidated, and in every case the
// window then shows what a repaint of the whole list shows.
struct InPlaceChange {
    const char* name;
    std::function<void(RowRepaint&)> before;  // painted before the change
    std::function<void(RowRepaint&)> change;
    bool iconOnly;
    bool shows = true;  // false: the row looks as it did
};

void PrintTo(const InPlaceChange& change, std::ostream* out) {
    *out << change.name;
}

class EachInPlaceChange : public RowRepaint,
                          public testing::WithParamInterface<std::tuple<int, InPlaceChange>> {
  public:
    void SetUp() override {
        dpiBefore_ = platform::gdi::Display().dpi;
        const int dpi = std::get<0>(GetParam());
        platform::gdi::Display().dpi = dpi;
        RowRepaint::SetUp();
        List().SetFont({-12 * dpi / 96, u"Tahoma"});
        Idle();
    }
    void TearDown() override {
        RowRepaint::TearDown();
        platform::gdi::Display().dpi = dpiBefore_;
    }

    void Rename(const std::u16string& name, const char16_t* newName) {
        Named(name)->SetName(newName);
        List().UpdateContact(Named(name));
    }

  private:
    int dpiBefore_ = 96;
};

TEST_P(EachInPlaceChange, RedrawsWhatChangedAsAWholeRepaintDoes) {
    const InPlaceChange& tested = std::get<1>(GetParam());
    if (tested.before) {
        tested.before(*this);
        Idle();
    }
    const Shown unchanged = Screen();
    tested.change(*this);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(Window(), &update, FALSE));
    const int height = List().GetRowHeight();
    RECT client{};
    GetClientRect(Window(), &client);
    const RECT firstContactRow{0, height, client.right, 2 * height};  // F2's
    const RECT icon = protocol::StatusIconSquare(firstContactRow);
    EXPECT_EQ(EqualRect(&update, tested.iconOnly ? &icon : &firstContactRow), TRUE);
    Idle();
    const Shown updated = Screen();
    EXPECT_EQ(updated != unchanged, tested.shows);

    List().Invalidate();
    UpdateWindow(Window());
    EXPECT_EQ(updated, Screen());
}

const InPlaceChange kInPlaceChanges[] = {
    {"Away", {}, [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Away); }, true},
    {"Invisible", {}, [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Invisible); }, true},
    {"OccupiedAfterAway", [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Away); },
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Occupied); }, true},
    {"OnlineAfterFreeForChat",
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::FreeForChat); },
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Online); }, true},
    {"AwayWhileSelected", [](RowRepaint& t) { t.Key("down"); },
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Away); }, true},
    {"Renamed",
     {},
     [](RowRepaint& t) { static_cast<EachInPlaceChange&>(t).Rename(u"F2", u"F2 renamed"); },
     false},
    {"AwayAndRenamed",
     {},
     [](RowRepaint& t) {
         t.Named(u"F2")->SetStatus(ContactStatus::Away);
         static_cast<EachInPlaceChange&>(t).Rename(u"F2", u"F2 away");
     },
     false},
    {"AwaitingAuthorisation",
     {},
     [](RowRepaint& t) {
         t.Named(u"F2")->SetAuthorisation(protocol::Authorisation::Awaited);
         t.List().UpdateContact(t.Named(u"F2"));
     },
     false},
    {"AwayWithUnreadMessages",  // pinned, its icon showing the messages in place of the status
     [](RowRepaint& t) { t.List().MessageArrived(t.Named(u"F2")); },
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Away); }, false, false},
    {"OfflineWithUnreadMessages", [](RowRepaint& t) { t.List().MessageArrived(t.Named(u"F2")); },
     [](RowRepaint& t) { t.SetStatus(u"F2", ContactStatus::Offline); }, false},
};
INSTANTIATE_TEST_SUITE_P(Changes, EachInPlaceChange,
                         testing::Combine(testing::Values(96, 192),
                                          testing::ValuesIn(kInPlaceChanges)),
                         [](const auto& tested) {
                             return std::string(std::get<1>(tested.param).name) + "At" +
                                    std::to_string(std::get<0>(tested.param));
                         });

// A changed row is drawn straight onto the list's picture; scrolled away and back, it comes
// from the picture cached for it and shows the same.
TEST_F(RowRepaint, ChangedRowScrolledAwayAndBackShowsItsNewLook) {
    SetStatus(u"F2", ContactStatus::Away);
    Idle();
    const Shown changed = Screen();
    Scroll(SB_LINEDOWN);
    Idle();
    Scroll(SB_LINEUP);
    Idle();
    EXPECT_EQ(Screen(), changed);
}

// A contact that logs in or out without moving (in no group, or pinned by unread messages)
// keeps its row: scrolled away and back, the row shows its new look all the same, as a
// repaint of the whole list from nothing but the contacts does, not the picture cached for
// its old look.
struct LoginInPlace {
    const char* name;
    std::function<void(RowRepaint&)> before;  // leaves the contact's row on screen
    std::function<void(RowRepaint&)> change;
};

void PrintTo(const LoginInPlace& tested, std::ostream* out) {
    *out << tested.name;
}

class EachLoginInPlace : public RowRepaint, public testing::WithParamInterface<LoginInPlace> {
  public:
    // One line up and down again: every row on screen is drawn again, from its cached picture.
    void ScrollAwayAndBack() {
        Scroll(SB_LINEUP);
        Idle();
        Scroll(SB_LINEDOWN);
        Idle();
    }
    // The screen with every row drawn again from the contacts alone, at the same place.
    Shown RepaintedFromNothing() {
        const int position = ScrollPos();
        List().SetFont(List().GetFont());  // lets go of every cached picture, scrolls to the top
        ControlWindow::Scroll(SB_THUMBPOSITION, static_cast<WORD>(position));
        UpdateWindow(Window());
        return Screen();
    }
};

TEST_P(EachLoginInPlace, ShowsItsNewLookAtOnce) {
    GetParam().before(*this);
    Idle();
    const Shown unchanged = Screen();
    GetParam().change(*this);
    Idle();
    const Shown changed = Screen();
    EXPECT_NE(changed, unchanged) << "the change shows nowhere";
    EXPECT_EQ(changed, RepaintedFromNothing());
}

TEST_P(EachLoginInPlace, ShowsItsNewLookWhenScrolledAwayAndBack) {
    GetParam().before(*this);
    Idle();
    ScrollAwayAndBack();
    const Shown unchanged = Screen();
    GetParam().change(*this);
    Idle();
    ScrollAwayAndBack();
    const Shown scrolled = Screen();
    EXPECT_NE(scrolled, unchanged) << "the change shows nowhere";
    EXPECT_EQ(scrolled, RepaintedFromNothing());
}

void ScrollToTheEnd(RowRepaint& t) {
    t.Scroll(SB_PAGEDOWN);
    t.Scroll(SB_PAGEDOWN);
}

void PinScrolledDown(RowRepaint& t, const char16_t* name) {
    t.List().MessageArrived(t.Named(name));
    t.Scroll(SB_LINEDOWN);
}

const LoginInPlace kLoginsInPlace[] = {
    {"UngroupedLogin", ScrollToTheEnd, [](RowRepaint& t) { t.LogIn(t.Named(u"U1")); }},
    {"UngroupedLogoff",
     [](RowRepaint& t) {
         t.LogIn(t.Named(u"U1"));
         ScrollToTheEnd(t);
     },
     [](RowRepaint& t) { t.LogOff(t.Named(u"U1")); }},
    {"PinnedLogin", [](RowRepaint& t) { PinScrolledDown(t, u"F6"); },
     [](RowRepaint& t) { t.LogIn(t.Named(u"F6")); }},
    {"PinnedLogoff", [](RowRepaint& t) { PinScrolledDown(t, u"F2"); },
     [](RowRepaint& t) { t.LogOff(t.Named(u"F2")); }},
};
INSTANTIATE_TEST_SUITE_P(Logins, EachLoginInPlace, testing::ValuesIn(kLoginsInPlace),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The rows a status change invalidates: from the contact's old row to its new one, or only
// the status icon of a row that shows nothing else new.
TEST_F(RowRepaint, StatusChangeInvalidatesOnlyTheRowsItMoves) {
    struct Case {
        const char16_t* contact;
        ContactStatus status;
        int firstRow;
        int lastRow;  // -1: nothing to paint
        bool iconOnly;
    };
    const Case cases[] = {
        {u"F2", ContactStatus::Away, 1, 1, true},      // keeps its place and its colours
        {u"F5", ContactStatus::Offline, 2, 5, false},  // after F1 F3 F4
        {u"F2", ContactStatus::Online, 1, 1, true},    // back from away
        {u"F2", ContactStatus::Offline, 1, 2, false},  // greyed, after F1
        {u"U1", ContactStatus::Online, 0, -1, false},  // below the window, in no group
    };
    RECT client{};
    GetClientRect(Window(), &client);
    const int height = control_.GetRowHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contact, c.contact + 2));
        SetStatus(c.contact, c.status);
        RECT update{};
        const BOOL pending = GetUpdateRect(Window(), &update, FALSE);
        if (c.lastRow < 0) {
            EXPECT_FALSE(pending);
        } else if (c.iconOnly) {
            EXPECT_TRUE(pending);
            const RECT row{0, c.firstRow * height, client.right, (c.firstRow + 1) * height};
            const RECT icon = protocol::StatusIconSquare(row);
            EXPECT_TRUE(EqualRect(&update, &icon));
        } else {
            EXPECT_TRUE(pending);
            EXPECT_EQ(update.top, c.firstRow * height);
            EXPECT_EQ(update.bottom, (c.lastRow + 1) * height);
            EXPECT_EQ(update.right - update.left, client.right);
        }
        Idle();
    }
}

TEST_F(RowRepaint, MovingTheSelectionInvalidatesTheRowsItLeavesAndReaches) {
    struct Case {
        UINT key;
        int firstRow;
        int lastRow;
    };
    const Case cases[] = {{VK_DOWN, 0, 1}, {VK_DOWN, 1, 2}, {VK_UP, 1, 2}};
    const int height = control_.GetRowHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstRow);
        SendMessageW(Window(), WM_KEYDOWN, c.key, 0);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(Window(), &update, FALSE));
        EXPECT_EQ(update.top, c.firstRow * height);
        EXPECT_EQ(update.bottom, (c.lastRow + 1) * height);
        Idle();
    }
}

}  // namespace
}  // namespace nuv::test
