// The user's away message asked for in a dialog of its own: the text, filled in with the one
// kept, and whether to be asked again when choosing an away status.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"

namespace protocol::account {

struct AwayTextChoice {
    std::u16string text;  // cleaned; empty: none
    bool ask = false;
};

// Modal over `owner`, titled `title`; what the user confirmed, or nullopt when cancelled.
// The kept text is taken whole, so that one key confirms it and typing replaces it.
std::optional<AwayTextChoice> AskAwayText(HWND owner, const std::u16string& title,
                                          const AwayTextChoice& current);

}  // namespace protocol::account
