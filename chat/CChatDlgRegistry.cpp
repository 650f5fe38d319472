// The registry side of the conversation window: one conversation per contact, the current
// contact, and the operations that open, switch, close and remove conversations.
#include <algorithm>
#include <utility>

#include "CCLItem.h"
#include "CChatDlg.h"
#include "CGIFItem.h"
#include "ChatIds.h"
#include "ProgramMessages.h"
#include "ResourceIds.h"
#include "win32/dialog.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace nuv {

namespace {

// At most the newest pictures of a conversation animate: walking from the newest message
// and the last item of each body backwards, every picture after the allowed ones stops and
// its message lets go of what it kept for the animation.
//
// The walk ends at the first picture after the allowed ones that is stopped already: this
// runs after every message that is added and after all rows are drawn anew (none stopped),
// nothing else stops or restarts a picture, and a picture only moves further from the
// newest end; so once it was stopped, every older picture was beyond the allowed ones then
// too, and was stopped in the same walk.
void StopOldPictures(CListView::CLVItems& rows) {
    int pictures = 0;
    for (auto message = rows.rbegin(); message != rows.rend(); ++message) {
        CItems& body = message->GetElement(message->GetElementCount() - 1).items;
        // From picture to picture: the characters between them are not looked at.
        for (int i = body.FindLastOfType(CItem::kGIFType, body.GetCount()); i >= 0;
             i = body.FindLastOfType(CItem::kGIFType, i)) {
            if (++pictures <= kMaxAnimatingPictures) {
                continue;
            }
            auto* picture = static_cast<CGIFItem*>(body.GetAt(i));
            if (picture->GetStopped() != 0) {
                return;
            }
            picture->SetStopped(1);
            message->ClearAnimationPositions();
            message->DropCachedBitmap();
        }
    }
}

}  // namespace

CChatDlg::Conversation& CChatDlg::ConversationOf(CCLItem* contact) {
    return conversations_[contact];
}

const ConversationState* CChatDlg::FindState(CCLItem* contact) const {
    const auto found = conversations_.find(contact);
    return found != conversations_.end() ? &found->second.state : nullptr;
}

const CListView::CLVItems* CChatDlg::FindRows(CCLItem* contact) {
    const auto found = conversations_.find(contact);
    return found != conversations_.end() ? &DrawnRows(found->second) : nullptr;
}

CListView::CLVItems& CChatDlg::DrawnRows(Conversation& conversation) {
    if (!conversation.drawn) {
        const ConversationState::Messages& messages = conversation.state.GetMessages();
        conversation.rows.clear();
        for (std::size_t i = 0; i < messages.size(); ++i) {
            conversation.rows.push_back(BuildRow(messages[i], conversation.drawingTimes[i]));
        }
        conversation.drawingTimes.Clear();
        conversation.drawn = true;
        StopOldPictures(conversation.rows);
    }
    return conversation.rows;
}

void CChatDlg::OpenConversation(CCLItem* contact) {
    contactStrip_.AddItem(contact, true);
    ConversationOf(contact);
}

INT_PTR CChatDlg::ShowConversation(HWND owner, CCLItem* contact, const CString& ownLabel) {
    ownLabel_ = ownLabel;
    if (open_ != 0) {
        // The window stays up and switches to the contact, so what it shows and the current
        // contact never part: the next message or switch saves the window into the right
        // conversation.
        if (contact != currentContact_) {
            SwitchConversation(contact, false);
        }
        return 0;
    }
    currentContact_ = contact;
    open_ = 1;
    // The settings can change only while the window is closed.
    RefreshView();
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kChatDialog), owner,
                           ChatDlgProc, reinterpret_cast<LPARAM>(this));
}

CCLItem* CChatDlg::GetActiveContact() const {
    return open_ != 0 ? currentContact_ : nullptr;
}

void CChatDlg::SaveCurrentState() {
    Conversation& conversation = ConversationOf(currentContact_);
    // The list holds the rows of this conversation as it last loaded them, with how far
    // their pictures have played.
    conversation.rows = messageList_.GetData();
    conversation.drawn = true;
    conversation.state.unsentInput = inputBox_.GetData();
    conversation.state.caret = inputBox_.GetCurrentPos();
}

void CChatDlg::LoadCurrentState(bool resetInput, bool chosenInStrip) {
    Conversation& conversation = ConversationOf(currentContact_);
    conversation.state.waiting = 0;
    UpdateWaitingNote();
    // The list shows the newest message, the one a person looks for after opening, sending
    // or receiving.
    messageList_.LoadData(DrawnRows(conversation));
    if (resetInput) {
        inputBox_.ResetText();
        inputBox_.SetData(conversation.state.unsentInput, conversation.state.caret);
    }
    if (window_ != nullptr && pickerMode_ == 0) {
        ShowChatTitle();
    }
    if (window_ != nullptr) {
        SendMessageW(::GetWindow(window_, GW_OWNER), MSG_CONVERSATION_SHOWN,
                     reinterpret_cast<WPARAM>(currentContact_), chosenInStrip ? kChosenInStrip : 0);
    }
}

void CChatDlg::SwitchConversation(CCLItem* contact, bool chosenInStrip) {
    SaveCurrentState();
    ownTyping_.Stop();
    currentContact_ = contact;
    contactStrip_.AddItem(contact, false);
    contactStrip_.SetCurrent(contact);
    LoadCurrentState(true, chosenInStrip);
}

void CChatDlg::EndWindow() {
    ownTyping_.Stop();
    smileyPicker_.Clear();
    open_ = 0;
    if (window_ != nullptr) {
        EndDialog(window_, 1);
    }
}

void CChatDlg::ShowFirstConversation() {
    currentContact_ = conversations_.begin()->first;
    // A conversation that came only from an incoming message joins the strip, so that the
    // user can still step to every other open conversation from it.
    contactStrip_.AddItem(currentContact_, false);
    contactStrip_.SetCurrent(currentContact_);
}

void CChatDlg::CloseCurrentConversation() {
    if (conversations_.erase(currentContact_) > 0) {
        contactStrip_.RemoveItem(currentContact_);
    }
    if (conversations_.empty()) {
        EndWindow();
        return;
    }
    ShowFirstConversation();
    LoadCurrentState(true);
}

void CChatDlg::RemoveConversation(CCLItem* contact) {
    // The protocol frees the contact once it has gone from here.
    typing_.erase(contact);
    ownTyping_.Forget(contact);
    if (conversations_.erase(contact) == 0) {
        return;
    }
    contactStrip_.RemoveItem(contact);
    if (contact != currentContact_) {
        // The strip may have stepped to the contact already while its switch waits in the
        // queue: it goes back to the conversation on screen.
        if (contactStrip_.GetCurrent() == contact) {
            contactStrip_.SetCurrent(currentContact_);
        }
        return;
    }
    if (conversations_.empty()) {
        if (open_ != 0) {
            EndWindow();
        }
        return;
    }
    ShowFirstConversation();
    if (open_ != 0) {
        LoadCurrentState(true);
    }
}

void CChatDlg::AppendMessage(CCLItem* contact, ConversationMessage message) {
    const CTime now = CTime::GetCurrentTime();
    const bool onScreen = contact == currentContact_ && open_ != 0;
    // Only the window's own conversation is saved from the window: a closed window still
    // holds the last conversation it showed, which may have been closed since.
    if (onScreen) {
        SaveCurrentState();
    }
    Conversation& conversation = ConversationOf(contact);
    if (!onScreen && message.direction == MessageDirection::Received) {
        ++conversation.state.waiting;
    }
    if (conversation.drawn) {
        CListView::CLVItem row = BuildRow(message, now);
        if (conversation.state.Append(std::move(message))) {
            conversation.rows.erase(conversation.rows.begin());
        }
        conversation.rows.push_back(std::move(row));
        StopOldPictures(conversation.rows);
    } else {
        // Both let their oldest go together.
        conversation.state.Append(std::move(message));
        conversation.drawingTimes.Append(now);
    }
    if (onScreen && window_ != nullptr) {
        SendMessageW(window_, UM_CHAT_RELOAD, 0, 0);
    } else if (open_ != 0) {
        UpdateWaitingNote();
    }
}

int CChatDlg::ListConversations(std::vector<CCLItem*>& contacts) const {
    for (const auto& conversation : conversations_) {
        contacts.push_back(conversation.first);
    }
    return static_cast<int>(contacts.size());
}

void CChatDlg::RedrawRows(Conversation& conversation) {
    const CTime now = CTime::GetCurrentTime();
    if (!conversation.drawn) {
        for (std::size_t i = 0; i < conversation.drawingTimes.size(); ++i) {
            conversation.drawingTimes[i] = now;
        }
        return;
    }
    conversation.rows.clear();
    for (const ConversationMessage& message : conversation.state.GetMessages()) {
        conversation.rows.push_back(BuildRow(message, now));
    }
    StopOldPictures(conversation.rows);
}

void CChatDlg::SetChatFont(const FontDescription& font) {
    chatFont_ = font;
    inputBox_.SetFont(font.face, font.height);
    messageList_.SetFont(font.face, font.height);
    for (auto& [contact, conversation] : conversations_) {
        RedrawRows(conversation);
    }
}

void CChatDlg::RefreshView() {
    const ConversationView view = ReadConversationView();
    if (view == view_) {
        return;
    }
    view_ = view;
    for (auto& [contact, conversation] : conversations_) {
        RedrawRows(conversation);
    }
}

void CChatDlg::UpdateWaitingNote() {
    int waiting = 0;
    if (view_.waitingConversations) {
        for (const auto& [contact, conversation] : conversations_) {
            if (contact != currentContact_ && conversation.state.waiting > 0) {
                waiting += conversation.state.waiting;
                contactStrip_.AddItem(contact, false);
            }
        }
    }
    contactStrip_.SetNote(waiting > 0 ? WaitingNote(waiting) : CString(), kWaitingNoteColor);
}

void CChatDlg::SetDeliveryState(protocol::MessageId id, DeliveryState state, FailureReason why) {
    for (auto& [contact, conversation] : conversations_) {
        const auto index = conversation.state.Find(id);
        if (!index) {
            continue;
        }
        conversation.state.SetDeliveryState(id, state, why);
        if (!view_.deliveryMarks) {
            return;
        }
        if (!conversation.drawn) {
            // The marks are drawn with the row; its time mark as it would be drawn now.
            conversation.drawingTimes[*index] = CTime::GetCurrentTime();
            return;
        }
        RecomposeRow(contact, conversation, *index);
        return;
    }
}

void CChatDlg::MarkAutomaticAnswer(CCLItem* contact, int messages) {
    const auto found = conversations_.find(contact);
    if (found == conversations_.end()) {
        return;
    }
    Conversation& conversation = found->second;
    std::size_t index = conversation.state.GetMessages().size();
    while (messages > 0 && index > 0) {
        --index;
        if (conversation.state.GetMessages()[index].direction == MessageDirection::Received) {
            conversation.state.MarkAutomatic(index);
            // A row not drawn yet is drawn with its mark.
            if (conversation.drawn) {
                RecomposeRow(contact, conversation, index);
            }
            --messages;
        }
    }
}

void CChatDlg::RecomposeRow(CCLItem* contact, Conversation& conversation, std::size_t index) {
    const bool onScreen = contact == currentContact_ && open_ != 0;
    if (onScreen) {
        SaveCurrentState();
    }
    // Only the header changes: the body keeps its pictures and how far they have played.
    CListView::CLVItem& row = conversation.rows[index];
    CLVItemElement body = std::move(row.GetElement(row.GetElementCount() - 1));
    row = ComposeRow(conversation.state.GetMessages()[index], std::move(body),
                     CTime::GetCurrentTime());
    if (onScreen && window_ != nullptr) {
        SendMessageW(window_, UM_CHAT_RELOAD, 0, 0);
    }
}

}  // namespace nuv
