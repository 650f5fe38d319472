// Removing a contact's whole history from the device at the user's wish.
#pragma once

#include "HistoryFile.h"

// Deletes the history file of `contact` in one step, the temporary file a replace cut short
// may have left beside it, and the damaged copies a repair set aside, so that no part of
// the history stays behind. True when no
// history of the contact is left (also when there was none).
bool RemoveHistory(const HistoryContact& contact);
