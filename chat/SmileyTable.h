// The smiley table: which code stands for which picture file, in matching order. Built once
// at start-up from the smiley mode; a background thread then loads every picture once, so
// the first message with a smiley does not wait for the decoder.
#pragma once

#include <atomic>
#include <vector>

#include "CString.h"
#include "win32/types.h"

namespace nuv {

struct SmileyEntry {
    CString file;  // full device path of the picture
    CString code;  // the text in messages, and the picture's alias in the input box
};

// The smiley mode setting's values.
inline constexpr unsigned kAnimatedSmileys = 0;
inline constexpr unsigned kStaticSmileys = 1;
inline constexpr unsigned kTextSmileys = 2;

// The entries of `mode` below `programFolder`: 35 animated, 28 static, none for text
// smileys or an unknown mode.
std::vector<SmileyEntry> BuildSmileyEntries(const CString& programFolder, unsigned mode);

class SmileyTable {
  public:
    SmileyTable() = default;
    SmileyTable(const SmileyTable&) = delete;
    SmileyTable& operator=(const SmileyTable&) = delete;
    ~SmileyTable();

    // Fills the table for the smiley mode setting and starts the preload thread. 0 when the
    // program path cannot be read (the table stays empty), else 1.
    int Load();
    // Stops the preload thread and empties the table.
    void Release();

    const std::vector<SmileyEntry>& Entries() const { return entries_; }
    // Ends when every picture was loaded once, or early when asked to stop.
    void Preload();
    // True once Preload has gone through every entry (for tests).
    bool Preloaded() const { return preloadedAll_; }

  private:
    // Waits the preload pause; true when the thread is asked to stop instead.
    bool PausePreload() const;

    std::vector<SmileyEntry> entries_;
    HANDLE preloadThread_ = nullptr;
    HANDLE stopPreload_ = nullptr;
    std::atomic<bool> preloadedAll_ = false;
};

// The program's one table.
SmileyTable& GetSmileyTable();
int LoadSmileyTable();

}  // namespace nuv
