// The lists of groups: where a contact goes (the groups, and a new group last), and what
// to do with a group (each group opens Rename and Remove; a new group last).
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

struct GroupAction {
    enum class Kind { Rename, Remove, Create } kind = Kind::Create;
    std::size_t group = 0;  // its index, for Rename and Remove
};

// Modal over `owner`; nullopt when the list was closed without a pick.
std::optional<GroupAction> PickGroupAction(HWND owner, const std::vector<std::u16string>& groups);

}  // namespace protocol::account
