// The settings collection and its file "nuv_pda.nuv" in the program folder.
//
// The collection is read once at start-up (LoadSettings) and the whole file is rewritten
// after every change (SaveSettings). A save writes a temporary file beside it and puts that
// in the old file's place with the old file's owner and permissions, so a failed save leaves
// the previous file as it was.
//
// A file that is there but cannot be loaded (unreadable, cut short, damaged) is never
// written over: it is renamed to "nuv_pda.nuv.bad" (".bad2" ... when older ones are kept),
// or, if even that fails, no save touches it for the rest of the run.
#pragma once

#include "CString.h"
#include "CTLVCol.h"
#include "SettingsFileFormat.h"

// The process-wide settings collection, empty until LoadSettings.
CTLVCol& GetSettingsCollection();

// The program folder followed by "nuv_pda.nuv"; empty when the module path is unreadable.
CString GetSettingsPath();

// Replaces the collection with the file's content. 1: the file cannot be opened; 2: it is
// empty, short or its header is damaged. On failure the collection is left unchanged.
int LoadSettings();

// True when the last LoadSettings found a settings file it could not load (so it was set
// aside or is left alone); the user is told once.
bool SettingsFileFailedToLoad();
// The device path where that file is kept: its set-aside name, or its own when it could not
// be moved. Empty when the last LoadSettings found no such file.
CString DamagedSettingsKeptAs();

// Writes the whole collection. 1: the file cannot be created or put in place, or it failed
// to load and could not be set aside; 2: a write failed. On failure the previous file is
// untouched.
int SaveSettings();
