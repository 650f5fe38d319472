// The details of an account in a full-screen list, one line per entry, for reading; the
// user's own details begin with an entry that offers to edit them.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "win32/types.h"

namespace protocol::account {

enum class DetailsChoice {
    Closed,
    Edit,
};

// Modal over `owner`, titled `title`; each of `lines` is wrapped to the screen's width.
// With `editable`, an entry "Edit..." comes first.
DetailsChoice ShowDetailsList(HWND owner, const CString& title,
                              const std::vector<std::u16string>& lines, bool editable);

}  // namespace protocol::account
