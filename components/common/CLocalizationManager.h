// The user-interface texts by numeric id, from the language files (see LanguageFile.h).
// Texts missing from the chosen language come from English; an id that English lacks
// too reads as "#<id>", so no label is ever empty.
//
// Init and Release run on the user-interface thread; GetString is meant for that thread.
#pragma once

#include <vector>

#include "CString.h"
#include "win32/types.h"

class CLocalizationManager {
  public:
    // Loads English and `language`. A name that is not one of GetLanguages (it would name
    // some other file) is ignored, leaving English. May be called again to switch.
    static void Init(const CString& language);
    static void Release();
    static CString GetString(UINT id);
    // The names of the installed languages, sorted.
    static std::vector<CString> GetLanguages();
};
