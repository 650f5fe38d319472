// What a person looks for in the history: letters compared without their case and their
// accents, so that "muller" finds "Müller" and "strasse" finds "Straße" (ä, é, ñ are a, e,
// n; ß is ss, æ ae, œ oe; marks written after their letter are ignored). Other characters
// are compared as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CString.h"
#include "win32/types.h"

// Where a query was found in a text: bytes of its UTF-8.
struct HistoryMatch {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class HistoryQuery {
  public:
    explicit HistoryQuery(const CString& text);

    // A query of nothing but marks and spaces finds nothing.
    bool IsEmpty() const { return folded_.empty(); }
    const CString& GetText() const { return text_; }

    bool IsIn(std::span<const BYTE> utf8) const;
    // The first place of the query in `utf8`, from the first to the last byte of the
    // characters it covers there.
    std::optional<HistoryMatch> FindIn(std::span<const BYTE> utf8) const;

  private:
    // Where the folded query starts in the folded text, or npos.
    std::size_t FoldedPosition(std::span<const BYTE> utf8) const;

    CString text_;
    std::string folded_;
    // The text folded by the last search, kept to spare an allocation per message.
    mutable std::string scratch_;
};

// `utf8` with every letter folded as a query compares it; a byte that is not part of valid
// UTF-8 becomes 0xFF, which no query holds. When `origins` is given, it receives for each
// folded byte the offset of the text byte it came from.
void FoldForSearch(std::span<const BYTE> utf8, std::string& folded,
                   std::vector<std::size_t>* origins = nullptr);
