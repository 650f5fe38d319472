/*
 * Builds the list of smiley picture files and codes for the chosen set and starts a thread that
 * preloads them. Load clears any earlier table and thread, fills the entries from the set rows and
 * starts the thread with the table itself as its argument. Release signals the stop event, waits
 * for the thread and clears the entries, so it must finish before the table's memory goes.
 */
#include "SmileyTable.h"

#include "ProgramFolder.h"
#include "SettingsCatalogue.h"
#include "SmileySets.h"
#include "win32/kernel.h"

namespace nuv {

namespace {

DWORD WINAPI PreloadSmileys(LPVOID table) {
    static_cast<SmileyTable*>(table)->Preload();
    return 0;
}

}  // namespace

std::vector<SmileyEntry> BuildSmileyEntries(const CString& programFolder, unsigned mode) {
    std::vector<SmileyEntry> entries;
    // Any mode other than the two picture sets gives no entries.
    if (mode != kAnimatedSmileys && mode != kStaticSmileys) {
        return entries;
    }
    const bool animated = mode == kAnimatedSmileys;
    const CString folder = programFolder + (animated ? kAnimatedSmileyFolder : kStaticSmileyFolder);
    for (const SmileySetRow& row : kSmileySetRows) {
        const char16_t* file = animated ? row.animatedFile : row.staticFile;
        // Rows the static set has no picture for are skipped, so that set has fewer entries.
        if (file != nullptr) {
            entries.push_back({folder + file, CString(row.code)});
        }
    }
    return entries;
}

SmileyTable::~SmileyTable() {
    Release();
}

int SmileyTable::Load() {
    Release();
    const CString programFolder = GetProgramFolder();
    if (programFolder.GetLength() == 0) {
        return 0;
    }
    const unsigned mode = ReadSmileyMode();
    // Text smileys count as success, with an empty table and no thread.
    if (mode == kTextSmileys) {
        return 1;
    }
    entries_ = BuildSmileyEntries(programFolder, mode);
    // The thread is waited for when the table goes, so that it never reads a freed table.
    stopPreload_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    preloadThread_ = CreateThread(nullptr, 0, PreloadSmileys, this, 0, nullptr);
    return 1;
}

void SmileyTable::Release() {
    if (preloadThread_ != nullptr) {
        SetEvent(stopPreload_);
        WaitForSingleObject(preloadThread_, INFINITE);
        CloseHandle(preloadThread_);
        preloadThread_ = nullptr;
    }
    if (stopPreload_ != nullptr) {
        CloseHandle(stopPreload_);
        stopPreload_ = nullptr;
    }
    entries_.clear();
    preloadedAll_ = false;
}

SmileyTable& GetSmileyTable() {
    static SmileyTable table;
    return table;
}

int LoadSmileyTable() {
    return GetSmileyTable().Load();
}

}  // namespace nuv
