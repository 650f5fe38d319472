#include "LanguageTable.h"

#include <algorithm>

namespace {

bool IdBelow(const std::pair<UINT, CString>& text, UINT id) {
    return text.first < id;
}

}  // namespace

LanguageTable::LanguageTable(std::initializer_list<std::pair<UINT, CString>> texts) {
    for (const auto& [id, text] : texts) {
        Set(id, text);
    }
}

void LanguageTable::Set(UINT id, CString text) {
    // Files list their ids in order, so the end is the usual place of a new one.
    if (texts_.empty() || texts_.back().first < id) {
        texts_.emplace_back(id, std::move(text));
        return;
    }
    const auto at = std::lower_bound(texts_.begin(), texts_.end(), id, IdBelow);
    if (at->first == id) {
        at->second = std::move(text);
    } else {
        texts_.emplace(at, id, std::move(text));
    }
}

const CString* LanguageTable::Find(UINT id) const {
    const auto at = std::lower_bound(texts_.begin(), texts_.end(), id, IdBelow);
    return at != texts_.end() && at->first == id ? &at->second : nullptr;
}
