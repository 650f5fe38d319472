// Whether a sent or received message goes into the contact's history file.
#pragma once

#include <functional>

// SaveHistory 0: never. Else SaveUnlistedHistory nonzero: always. Else only when the
// contact is not in the contact list's no-group list; `isInNoGroupList` is asked only
// in that last case.
bool ShouldStoreHistory(const std::function<bool()>& isInNoGroupList);
