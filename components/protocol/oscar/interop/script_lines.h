// Script lines for a program on the independent server, as a person works it: the ICQ
// submenu is the main menu's first item and the pad opens it.
#pragma once

#include <string>

#include "nuv_program.h"

namespace protocol::oscar::interop {

// Connect from the main screen, up to the password prompt; then the password typed in.
std::string AskToConnect();
std::string AnswerPasswordPrompt(const PeerAccount& account);
std::string Connect(const PeerAccount& account);
std::string Disconnect();
std::string SetStatus(const std::string& status);
// The away message written in its dialog from the ICQ menu, while offline or online.
std::string SetAwayMessage(const std::string& text);
// Groups are shown at first; the list without them counts who is online ("Online 1").
// Best used before the login: news arriving once signed on (a message starts a
// conversation) rebuilds the menus and closes a menu that is open.
std::string HideGroups();
std::string OpenConversation(const std::string& contact);
std::string Send(const std::string& text);
// The add-contact dialog filled in and confirmed: the fields that come filled in (group and
// request text) are replaced.
std::string AddContact(const std::string& uin, const std::string& nickname,
                       const std::string& group, const std::string& reason);
// The list of requests for authorisation; it stays open and shows what arrives.
std::string OpenRequests();
// The list of every privacy list; it stays open and shows the lists as the server changes
// them.
std::string OpenPrivacyLists();
// Settings, Chat, Messages: the delivery marks on.
std::string ShowDeliveryMarks();
// The contact's details list says its status; Back closes it.
std::string ExpectStatus(const std::string& contact, const std::string& status);

}  // namespace protocol::oscar::interop
