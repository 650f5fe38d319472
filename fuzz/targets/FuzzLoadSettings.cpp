#include <cstdlib>

#include "FuzzFileInput.h"
#include "FuzzTargets.h"
#include "SettingsCatalogue.h"
#include "SettingsFile.h"
#include "SettingsSections.h"

int FuzzLoadSettings(const std::uint8_t* data, std::size_t size) {
    GetSettingsCollection().clear();
    if (!WriteFuzzInput(GetSettingsPath(), data, size)) {
        return 0;
    }
    if (LoadSettings() != 0) {
        return 0;
    }
    const CTLVCol loaded = GetSettingsCollection();
    // The decoders of stored values; the font getters are left out, as their default
    // asks GDI for the system font on every call.
    ReadSmileyMode();
    ReadSendMode();
    ReadLastUpdateCheck();
    ReadLanguage();
    GetProtocolPreferences(1);
    if (SaveSettings() != 0 || LoadSettings() != 0 || !(GetSettingsCollection() == loaded)) {
        std::abort();
    }
    GetSettingsCollection().clear();
    return 0;
}
