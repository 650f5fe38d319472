/*
 * Reads the contact list's starting options from the settings catalogue, turning both mode values
 * into 0 or 1.
 */
#include "ContactListOptions.h"

#include "SettingsCatalogue.h"

namespace nuv {

ContactListOptions ReadContactListOptions() {
    return {AsFlag(ReadShowGroups()), AsFlag(ReadHideOffline()), ReadContactListFont()};
}

}  // namespace nuv
