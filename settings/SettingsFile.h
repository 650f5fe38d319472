// The settings collection and its file "nuv_pda.nuv" in the program folder.
//
// The collection is read once at start-up (LoadSettings) and the whole file is rewritten
// after every change (SaveSettings). A save writes a temporary file beside it and renames
// that over the old file, so a failed save leaves the previous file as it was.
#pragma once

#include "CString.h"
#include "CTLVCol.h"
#include "SettingsFileFormat.h"

// The process-wide settings collection, empty until LoadSettings.
CTLVCol& GetSettingsCollection();

// The program folder followed by "nuv_pda.nuv"; empty when the module path is unreadable.
CString GetSettingsPath();

// Replaces the collection with the file's content. 1: the file cannot be opened; 2: it is
// short or its header is damaged. On failure the collection is left unchanged.
int LoadSettings();

// Writes the whole collection. 1: the file cannot be created or put in place; 2: a write
// failed. On failure the previous file is untouched.
int SaveSettings();
