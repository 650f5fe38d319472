// Away messages: a contact's, read from the row menu and shown in a box; the user's own,
// left with the server while away and sent as the automatic answer to those who write.
#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactListModel.h"
#include "ProtocolTexts.h"
#include "account/away_text_dialog.h"
#include "win32/user.h"

// Reads contacts' away messages on request and shows each in a message box, and keeps the user's
// own away text. The text and the flag for asking about it live in stored_, which the dialog fills
// and both the server update and the automatic answers read. Choosing an away status may first
// open that dialog; while connected, the text is left with the server for the current status and
// sent back to those who write, when automaticAnswers_ allows it.
void CREDAzezovev::RequestAwayText(CCLItem* contact) {
    if (Offline() || !model_->HoldsContact(contact)) {
        return;
    }
    network_->RequestAwayText(contact->GetKey().Str());
}

void CREDAzezovev::On(const protocol::network_event::AwayTextArrived& event) {
    CCLItem* contact = ContactNewsAbout(event.uin);
    if (!contact) {
        return;
    }
    const CString name = contact->GetDisplayName();
    // An empty text from the network means the contact left no message, so a fixed phrase follows
    // the name instead of the quoted text.
    const CString text = event.text.empty() ? name + ProtocolText(kNoAwayMessageText)
                                            : ProtocolText(kAwayMessageOfText) + name + u":\n\n" +
                                                  CString(event.text);
    // The box is opened through Deliver with the finished text captured by value, not while this
    // event is being handled.
    Deliver([this, text] { MessageBoxW(MainWindow(), text, u"ICQ", MB_OK | MB_ICONINFORMATION); });
}

int CREDAzezovev::ChooseStatus(ContactStatus status) {
    // Returning 0 means the user closed the away-text dialog without a choice, so SetStatus is
    // never called and the status stays as it was.
    if (protocol::IsAwayStatus(status) && stored_.askAwayText &&
        !AskAwayText(StatusCaption(status))) {
        return 0;
    }
    return SetStatus(status);
}

void CREDAzezovev::EditAwayText() {
    if (AskAwayText(ProtocolText(kAwayMessageText)) && Connected()) {
        LeaveAwayTextFor(status_);
    }
}

bool CREDAzezovev::AskAwayText(const CString& title) {
    const auto choice = protocol::account::AskAwayText(MainWindow(), title.Str(),
                                                       {stored_.awayText, stored_.askAwayText});
    if (!choice) {
        return false;
    }
    stored_.awayText = choice->text;
    stored_.askAwayText = choice->ask;
    return true;
}

void CREDAzezovev::LeaveAwayTextFor(ContactStatus status) {
    // Any status that is not an away one sends an empty text, so the server then holds no away
    // message.
    network_->SetAwayText(protocol::IsAwayStatus(status) ? stored_.awayText : std::u16string());
}

void CREDAzezovev::AnswerAutomatically(CCLItem* contact,
                                       const protocol::network_event::MessageReceived& message) {
    if (!automaticAnswers_.Answers(message, status_, stored_.awayText)) {
        return;
    }
    // The id ties the answer sent here to the notice below, so a receiver can match them.
    const protocol::MessageId id = outbox_.NumberUnkept();
    network_->SendAutomaticAnswer(id, message.uin, stored_.awayText);
    Notify(protocol::notice::AutomaticAnswerSent{contact, id, stored_.awayText});
}
