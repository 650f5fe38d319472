/*
 * Builds the list options from two stored flags and the stored font.
 */
#include "contact_list_options.h"

#include "SettingsCatalogue.h"

namespace nuv {

ContactListOptions ReadContactListOptions() {
    return {AsFlag(ReadShowGroups()), AsFlag(ReadHideOffline()), ReadContactListFont()};
}

}  // namespace nuv
