// The conversation window and its registry: one full-screen dialog for all conversations,
// with the contact strip on top, the current contact's messages below it, the input box at
// the bottom and the smiley picker that takes the messages' place while the user picks.
// Every conversation is kept in memory while the window is closed, so a message that
// arrives for any contact is stored at once and shown when its conversation is opened.
//
// A conversation's messages (ConversationState) are what happened; the message list's rows
// are drawn from them, one per message, and kept with them so that showing a conversation
// again neither builds its pictures anew nor restarts their animation.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "CCLItemsList.h"
#include "CEditStd.h"
#include "CImageList.h"
#include "CItems.h"
#include "CListView.h"
#include "CString.h"
#include "CTime.h"
#include "ConversationState.h"
#include "FontDescription.h"
#include "MessageMarks.h"
#include "Network.h"
#include "OwnTyping.h"
#include "win32/types.h"
#include "win32/user.h"

class CCLItem;

namespace nuv {

inline constexpr int kMaxAnimatingPictures = 7;

class CChatDlg {
  public:
    CChatDlg() = default;
    CChatDlg(const CChatDlg&) = delete;
    CChatDlg& operator=(const CChatDlg&) = delete;
    virtual ~CChatDlg() = default;

    // Registry.
    void OpenConversation(CCLItem* contact);
    INT_PTR ShowConversation(HWND owner, CCLItem* contact, const CString& ownLabel);
    CCLItem* GetActiveContact() const;
    void SaveCurrentState();
    // `chosenInStrip`: the user chose the conversation in the strip, which the owner hears
    // with MSG_CONVERSATION_SHOWN.
    void LoadCurrentState(bool resetInput, bool chosenInStrip = false);
    void CloseCurrentConversation();
    void RemoveConversation(CCLItem* contact);
    void AppendMessage(CCLItem* contact, ConversationMessage message);
    int ListConversations(std::vector<CCLItem*>& contacts) const;
    // Every conversation is drawn again from its messages in the new font.
    void SetChatFont(const FontDescription& font);
    // The message the user sent with `id`, in whichever conversation holds it, takes
    // `state` (and, when it failed, `why`), and its row shows it; nothing happens when none
    // holds it any more.
    void SetDeliveryState(protocol::MessageId id, DeliveryState state,
                          FailureReason why = FailureReason::None);

    // Messages.
    void ShowIncomingMessage(CCLItem* contact, DWORD unixTime, const CString& text);
    // `id` is the library's id of the message, kNoMessageId when it took none.
    void ShowOwnMessage(CCLItem* contact, protocol::MessageId id, DWORD unixTime,
                        const CString& text);
    // The library answered `contact` automatically with `text`, numbered `id`: shown, and
    // recorded by the history's rule like a message the user sent.
    void ShowAutomaticAnswer(CCLItem* contact, protocol::MessageId id, const CString& text);
    // The last `messages` messages received from `contact` were an automatic answer: their
    // headers say so.
    void MarkAutomaticAnswer(CCLItem* contact, int messages);
    CItems BuildMessageBody(const CString& text);

    // `contact` types to the user, paused or stopped: the title says so while it types and
    // its conversation is on screen. A message from it ends its typing.
    void SetTyping(CCLItem* contact, protocol::TypingState state);
    bool IsTyping(CCLItem* contact) const { return typing_.contains(contact); }

    // The protocol changed the contact's name or status: the strip shows it again when the
    // contact is the one on screen.
    void ContactChanged(CCLItem* contact);

    HWND GetWindow() const { return window_; }
    // The state of `contact`, or null when it has no conversation.
    const ConversationState* FindState(CCLItem* contact) const;
    // The rows drawn for `contact`'s messages (drawn now if they were not yet), or null when
    // it has no conversation.
    const CListView::CLVItems* FindRows(CCLItem* contact);
    const CCLItemsList& GetContactStrip() const { return contactStrip_; }
    // Every picture built for any conversation so far.
    int GetPictureCount() const { return messageList_.GetGIFCount(); }

  private:
    static INT_PTR CALLBACK ChatDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnWindowPosChanged(const WINDOWPOS& position);
    void FitAboveMenuBar();
    void OnCommand(WPARAM wParam, LPARAM lParam);
    // The send-by-Enter rule, on every notification of the input box.
    void ApplySendMode();
    // The user chose `contact` in the strip.
    void SwitchToStripContact(CCLItem* contact);
    // Shows `contact`'s conversation in the open window, saving the current one first.
    void SwitchConversation(CCLItem* contact, bool chosenInStrip);
    void EndWindow();

    // The title of the normal mode: the conversation's, or who is typing in it.
    void ShowChatTitle();
    // The user changed the input box's text.
    void OnInputChanged();
    void OnTimer(UINT_PTR timer);
    // Tells the contact of the conversation written to whether the user types, when the
    // settings allow it.
    static void TellTyping(CCLItem* contact, protocol::TypingState state);

    void SetupChatMenuBar();
    void SetupPickerMenuBar();
    // Replaces the menu bar with `record`, overriding the Back key; null when it failed.
    HWND ReplaceMenuBar(UINT record);
    void EnterPickerMode();
    void LeavePickerMode(bool insert);
    void SendCurrentInput();

    // A conversation's messages and the rows drawn from them, one each in the same order.
    // The rows are drawn the first time they are needed, since most conversations of a long
    // session are never opened; until then each message keeps the time its row would have
    // been drawn at, which its time mark reads as "today".
    struct Conversation {
        ConversationState state;
        bool drawn = false;
        CListView::CLVItems rows;  // once drawn
        // Until drawn, one for each message.
        BoundedRing<CTime, kMaxConversationMessages> drawingTimes;
    };

    // The conversation of `contact`, created when it has none.
    Conversation& ConversationOf(CCLItem* contact);
    // Makes the first conversation in map order the current one, after the current one went.
    void ShowFirstConversation();
    // The rows of `conversation`, drawn now if they were not yet.
    CListView::CLVItems& DrawnRows(Conversation& conversation);
    // A message the user sent (or the library for the user), going by `ownLabel`.
    static ConversationMessage OwnMessage(protocol::MessageId id, DWORD unixTime,
                                          const CString& text, const CString& ownLabel);
    // The row of `message` as drawn at `now`.
    CListView::CLVItem BuildRow(const ConversationMessage& message, CTime now);
    // The row of `message` around `body`, the element drawn from its text.
    CListView::CLVItem ComposeRow(const ConversationMessage& message, CLVItemElement body,
                                  CTime now) const;
    // Takes the view the settings ask for; every row is drawn again when it changed.
    void RefreshView();
    // The strip's count of the messages waiting in the other conversations, each of which
    // joins the strip so that the user can step to it.
    void UpdateWaitingNote();
    // Draws all of `conversation`'s rows again from its messages.
    void RedrawRows(Conversation& conversation);
    // Draws the header of `contact`'s message at `index` again; its body and pictures stay.
    void RecomposeRow(CCLItem* contact, Conversation& conversation, std::size_t index);

    HWND window_ = nullptr;
    CCLItemsList contactStrip_;
    CListView messageList_;
    CEditStd inputBox_;
    int open_ = 0;
    CCLItem* currentContact_ = nullptr;
    int pickerMode_ = 0;
    HWND menuBar_ = nullptr;
    CString ownLabel_;
    std::map<CCLItem*, Conversation> conversations_;
    CImageList smileyPicker_;
    FontDescription chatFont_;
    ConversationView view_;
    std::set<CCLItem*> typing_;  // contacts typing to the user
    OwnTyping ownTyping_{TellTyping};
};

}  // namespace nuv
