// The details of the contacts and of the user: what the list knows, and what the server
// holds, asked for when the user opens them; the user's own edited and stored on the server.
#include <utility>

#include "CCLItem.h"
#include "CREDAzezovev.h"
#include "ContactFields.h"
#include "ContactListModel.h"
#include "DetailsLines.h"
#include "ProtocolTexts.h"
#include "account/details_dialog.h"
#include "account/details_view.h"

namespace ev = protocol::network_event;

namespace {

// Joins a label's text and a value into one display line; the label carries its own separator, if
// any.
std::u16string Line(ProtocolTextId label, const CString& value) {
    return (ProtocolText(label) + value).Str();
}

std::vector<std::u16string> ListLines(CCLItem& contact) {
    std::vector<std::u16string> lines{Line(kNameLabel, contact.GetDisplayName()),
                                      Line(kUinLabel, contact.GetKey()),
                                      Line(kStatusLabel, StatusCaption(contact.GetStatus()))};
    // Granted adds no line, so only a missing or refused authorisation is shown.
    switch (contact.GetAuthorisation()) {
        case protocol::Authorisation::Awaited:
            lines.push_back(Line(kAuthorisationLabel, ProtocolText(kAwaitingText)));
            break;
        case protocol::Authorisation::Denied:
            lines.push_back(Line(kAuthorisationLabel, ProtocolText(kDeniedText)));
            break;
        case protocol::Authorisation::Granted:
            break;
    }
    return lines;
}

// What the server holds; that it holds nothing when it knows no such account or only
// empty fields.
std::vector<std::u16string> ServerLines(const std::optional<protocol::UserDetails>& details) {
    std::vector<std::u16string> lines;
    if (details) {
        lines = protocol::DetailsLines(*details);
    }
    // Also reached when DetailsLines gives nothing for a known account, so the window always shows
    // at least one server line.
    if (lines.empty()) {
        lines.push_back(ProtocolText(kNoDetailsText).Str());
    }
    return lines;
}

void Append(std::vector<std::u16string>& lines, const std::vector<std::u16string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

}  // namespace

void CREDAzezovev::ShowContactDetails(CCLItem* contact) {
    const std::u16string uin = contact->GetKey().Str();
    // Connected, a valid number is asked of the server and the window opens when the answer
    // arrives; otherwise it opens now with the list's lines only.
    if (Connected() && protocol::IsValidUin(uin)) {
        detailsAsked_.insert(uin);
        network_->RequestDetails(uin);
        return;
    }
    // Connected with a number the server cannot be asked about adds no server lines; offline adds
    // a hint to connect.
    ShowDetailsOf(contact, Connected() ? std::vector<std::u16string>{}
                                       : std::vector<std::u16string>{
                                             ProtocolText(kConnectForDetailsText).Str()});
}

void CREDAzezovev::ShowDetailsOf(CCLItem* contact, const std::vector<std::u16string>& server) {
    std::vector<std::u16string> lines = ListLines(*contact);
    Append(lines, server);
    protocol::account::ShowDetailsList(MainWindow(), ProtocolText(kContactDetailsCaption), lines,
                                       false);
}

void CREDAzezovev::ShowOwnDetails() {
    if (Connected()) {
        // The flag lets On(DetailsArrived) tell an answer to this request from other news about
        // the user's own number.
        ownDetailsAsked_ = true;
        network_->RequestDetails(CurrentAccount().uin);
        return;
    }
    // Offline the account's nickname stands for the one the server holds.
    std::vector<std::u16string> lines{Line(kNicknameLabel, GetOwnLabel())};
    Append(lines, OwnLines());
    lines.push_back(ProtocolText(kConnectForDetailsText).Str());
    protocol::account::ShowDetailsList(MainWindow(), ProtocolText(kMyDetailsText), lines, false);
}

std::vector<std::u16string> CREDAzezovev::OwnLines() {
    const std::u16string& server = CurrentAccount().server;
    // An empty server name is shown as the demo network's label.
    return {Line(kUinLabel, GetOwnUin()),
            Line(kServerLabel, server.empty() ? ProtocolText(kDemoNetworkText) : CString(server)),
            Line(kStatusLabel, StatusCaption(status_))};
}

void CREDAzezovev::OfferOwnDetails(const std::optional<protocol::UserDetails>& details) {
    std::vector<std::u16string> lines = OwnLines();
    Append(lines, ServerLines(details));
    // The edit choice is offered only while connected, and any other choice ends here.
    if (protocol::account::ShowDetailsList(MainWindow(), ProtocolText(kMyDetailsText), lines,
                                           Connected()) != protocol::account::DetailsChoice::Edit) {
        return;
    }
    // With no server details, editing starts from empty fields.
    const auto edited =
        protocol::account::EditOwnDetails(MainWindow(), details.value_or(protocol::UserDetails{}));
    // The connection may have ended while the dialog was open: then nothing is stored.
    if (edited && Connected()) {
        network_->StoreOwnDetails(*edited);
    }
}

void CREDAzezovev::On(const ev::DetailsArrived& event) {
    if (Offline()) {
        return;
    }
    if (event.uin == CurrentAccount().uin) {
        // exchange reads and clears the flag at once, so one request opens one window, and
        // arrivals nobody asked for open none.
        if (std::exchange(ownDetailsAsked_, false)) {
            Deliver([this, details = event.details] { OfferOwnDetails(details); });
        }
        return;
    }
    // erase returns 0 when this number was not asked for, so unasked details are dropped; a
    // contact gone from the list is dropped too.
    if (detailsAsked_.erase(event.uin) == 0 || !ContactNewsAbout(event.uin)) {
        return;
    }
    // The server lines are built now and captured by value; the contact is looked up again when
    // the window opens.
    Deliver([this, uin = event.uin, lines = ServerLines(event.details)] {
        // The contact may have left the list since.
        if (CCLItem* contact = model_->FindContact(uin)) {
            ShowDetailsOf(contact, lines);
        }
    });
}

void CREDAzezovev::On(const ev::OwnDetailsStored& event) {
    if (!Offline()) {
        // The result is told only while connected.
        Tell(event.stored ? kDetailsStoredText : kDetailsNotStoredText);
    }
}
