// The texts of one language by numeric id. Filled once from a file and read for every text
// shown, so the texts lie in one array in the order of their ids rather than a node each.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "CString.h"
#include "win32/types.h"

class LanguageTable {
  public:
    LanguageTable() = default;
    // As Set for each text in turn.
    LanguageTable(std::initializer_list<std::pair<UINT, CString>> texts);

    // Gives `id` the text, replacing the one it had.
    void Set(UINT id, CString text);
    // The text of `id`; nullptr when the table has none.
    const CString* Find(UINT id) const;
    bool empty() const { return texts_.empty(); }

    friend bool operator==(const LanguageTable&, const LanguageTable&) = default;

  private:
    std::vector<std::pair<UINT, CString>> texts_;  // each id once, ascending
};
