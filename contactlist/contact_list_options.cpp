#include "contact_list_options.h"

#include "SettingsCatalogue.h"

namespace nuv {

ContactListOptions ReadContactListOptions() {
    const FontSetting font = ReadContactListFont();
    return {AsFlag(ReadShowGroups()), AsFlag(ReadHideOffline()), font.face, font.height};
}

}  // namespace nuv
