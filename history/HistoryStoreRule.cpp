/*
 * Decides from two settings, and the no-group list only when needed, whether a message is stored.
 */
#include "HistoryStoreRule.h"

#include "SettingsCatalogue.h"

bool ShouldStoreHistory(const std::function<bool()>& isInNoGroupList) {
    if (ReadSaveHistory() == 0) {
        return false;
    }
    if (ReadSaveUnlistedHistory() != 0) {
        return true;
    }
    return !isInNoGroupList();
}
