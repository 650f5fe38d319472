/*
 * Builds command text for the program's script, one command per newline-ended line. Callers join
 * these strings into a whole run, and the larger steps, such as Connect, are the smaller ones
 * joined in order.
 */
#include "script_lines.h"

namespace protocol::oscar::interop {

std::string AskToConnect() {
    // Stops at the password prompt so a test can act before AnswerPasswordPrompt answers it;
    // Connect joins the two.
    return "key soft1\nkey down\nkey right\nmenu Connect\nwait-text Password of 20\n";
}

std::string AnswerPasswordPrompt(const PeerAccount& account) {
    return "type " + account.password + "\nkey enter\n";
}

std::string Connect(const PeerAccount& account) {
    return AskToConnect() + AnswerPasswordPrompt(account);
}

std::string Disconnect() {
    return "key soft1\nkey down\nkey right\nmenu Disconnect\n";
}

std::string SetStatus(const std::string& status) {
    return "key soft1\nkey down\nkey right\nmenu Status\nmenu " + status + "\n";
}

std::string SetAwayMessage(const std::string& text) {
    return "key soft1\nkey down\nkey right\nmenu My away message...\n"
           "wait-text Your away message: 20\ntype " +
           text + "\nbutton OK\n";
}

std::string HideGroups() {
    return "key soft1\nmenu Show groups\n";
}

std::string OpenConversation(const std::string& contact) {
    // After the tap, key enter opens the contact's row, and the lines that follow run only once
    // the text Send is on screen.
    return "tap-text " + contact + "\nkey enter\nwait-text Send 20\n";
}

std::string Send(const std::string& text) {
    return "type " + text + "\nkey soft1\n";
}

std::string AddContact(const std::string& uin, const std::string& nickname,
                       const std::string& group, const std::string& reason) {
    // Each key down moves to the next field, so the typed values land in this order: UIN,
    // nickname, group, reason.
    return "key soft1\nkey down\nkey right\nmenu Add contact...\nwait-text Nickname: 20\ntype " +
           uin + "\nkey down\ntype " + nickname + "\nkey down\ntype " + group +
           "\nkey down\ntype " + reason + "\nbutton OK\n";
}

std::string OpenRequests() {
    return "key soft1\nkey down\nkey right\nmenu Requests...\nwait-text Grant all 20\n";
}

std::string OpenPrivacyLists() {
    return "key soft1\nkey down\nkey right\nmenu Privacy lists...\nwait-text Block a number... "
           "20\n";
}

std::string ShowDeliveryMarks() {
    // The two key back lines at the end leave the settings screens again, so the lines that follow
    // start from where this one began.
    return "key soft1\nmenu Settings\nkey down\nkey enter\nkey down\nkey down\nkey enter\n"
           "button Show delivery marks\nbutton OK\nkey back\nkey back\n";
}

// The contact's row is waited for first: a contact whose status just changed moves within
// the list, and a tap must not land while it does.
std::string ExpectStatus(const std::string& contact, const std::string& status) {
    return "wait-text " + contact + " 20\ntap-text " + contact +
           "\nkey soft2\nmenu Details\nwait-text Status: " + status + " 20\nkey back\n";
}

}  // namespace protocol::oscar::interop
