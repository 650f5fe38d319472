// The add-contact dialog of the protocol's menu: the contact's UIN, the nickname and group
// it is listed with, and the text sent when the contact wants to be asked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Network.h"
#include "win32/types.h"

namespace protocol::account {

// Why a contact cannot be added (the id of a library text); nullopt when it can.
using ContactRefusal = std::function<std::optional<UINT>(const NewContact&)>;

// Modal over `owner`, the group field starting with `group`; nullopt when cancelled. OK is
// refused, with a message saying why, until the UIN and the group are valid and `refusal`
// agrees. A nickname left empty is the UIN.
std::optional<NewContact> AskNewContact(HWND owner, const std::u16string& group,
                                        const ContactRefusal& refusal);

}  // namespace protocol::account
