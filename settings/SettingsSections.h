// The top-level sections of the settings collection: the client section (the program's
// own settings) and the protocol preferences section. A section is never edited in
// place: readers take a copy, change it and put it back whole.
#pragma once

#include "CTLVCol.h"
#include "win32/types.h"

inline constexpr WORD kClientSection = 5;
inline constexpr WORD kProtocolPreferencesSection = 2;

// A copy of the section of `type`; empty when there is none.
CTLVCol GetSettingsSection(WORD type);
// Stores `section` as the data of the element of `type` (in place when it exists, else
// appended). Does not save. Returns false, changing nothing, when the serialised section
// exceeds the 65,535 bytes an element can hold.
bool PutSettingsSection(WORD type, const CTLVCol& section);

// The preference collection stored for `protocolId`; empty when there is none.
CTLVCol GetProtocolPreferences(WORD protocolId);
// Stores `prefs` under `protocolId` and saves the settings file. Returns false, changing
// nothing, when the preferences do not fit in the section.
bool PutProtocolPreferences(WORD protocolId, const CTLVCol& prefs);
