// Where a contact goes: a list of the groups' names, and an entry for a new group last.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/types.h"

namespace protocol::account {

// Modal over `owner`, titled with the library's text `titleId`, the last entry
// `newGroupTextId`. The index of the picked group, groups.size() for the new-group entry,
// or nullopt when the list was closed without a pick.
std::optional<std::size_t> PickGroup(HWND owner, UINT titleId,
                                     const std::vector<std::u16string>& groups,
                                     UINT newGroupTextId);

}  // namespace protocol::account
