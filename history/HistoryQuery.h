// What a person looks for in the history: letters compared without their case and their
// accents, so that "muller" finds "Müller" and "strasse" finds "Straße" (ä, é, ñ are a, e,
// n; ß is ss, æ ae, œ oe; marks written after their letter are ignored). As German is
// written without the dots, "mueller" finds "Müller" too, and "Müller" finds "Mueller".
// Other characters are compared as they are.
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

// How ä, ö and ü fold: to their letter, or spelled as "ae", "oe" and "ue".
enum class UmlautFold { Letter, Spelled };

class HistoryQuery {
  public:
    explicit HistoryQuery(const CString& text);

    // A query of nothing but marks and spaces finds nothing.
    bool IsEmpty() const { return folded_.empty(); }
    const CString& GetText() const { return text_; }

    bool IsIn(std::span<const BYTE> utf8) const;
    // Into `holders`, the positions in `texts` of those that hold the query, in order. Texts
    // of plain ASCII that follow one another in memory, as a file's messages do, are searched
    // in one go where they lie; the others are folded one after the other into one buffer
    // and searched in one go. For the short texts of messages, either costs a fraction of
    // searching each on its own.
    void FindHolders(std::span<const std::span<const BYTE>> texts,
                     std::vector<std::size_t>& holders) const;
    // How many texts a caller hands FindHolders at a time: enough to spread the cost of a
    // search over many messages, few enough for the folded buffer to stay in the cache.
    static constexpr std::size_t kTextsAtOnce = 256;
    // The first place of the query in `utf8`, from the first to the last byte of the
    // characters it covers there.
    std::optional<HistoryMatch> FindIn(std::span<const BYTE> utf8) const;

  private:
    struct FoldedMatch {
        std::size_t offset;
        std::size_t length;
        UmlautFold umlauts;
    };
    // Puts into `others_` the texts that are folded to be searched: those beyond plain
    // ASCII, or all when they do not follow one another in memory. Returns whether the rest
    // are searched where they lie.
    bool CollectTextsToFold(std::span<const std::span<const BYTE>> texts) const;
    void FindInPlainTexts(std::span<const std::span<const BYTE>> texts,
                          std::vector<std::size_t>& holders) const;
    void FindInFoldedTexts(std::span<const std::span<const BYTE>> texts,
                           std::vector<std::size_t>& holders) const;
    // Where the query folded with `umlauts` lies in the text folded the same way.
    std::optional<FoldedMatch> FoldedPosition(std::span<const BYTE> utf8, UmlautFold umlauts) const;

    CString text_;
    std::string folded_;
    // Folded with ä, ö and ü spelled out; empty when that spells no "ae", "oe" or "ue", as
    // then the letters' fold alone finds everything.
    std::string spelled_;
    // The text folded by the last search, kept to spare an allocation per message, and where
    // each text FindHolders folded starts in it.
    mutable std::string scratch_;
    mutable std::vector<std::size_t> starts_;
    // The positions of the texts that FindHolders folds.
    mutable std::vector<std::size_t> others_;
};

// `utf8` with every letter folded as a query compares it; a byte that is not part of valid
// UTF-8 becomes 0xFF, which no query holds. When `origins` is given, it receives for each
// folded byte the offset of the text byte it came from.
void FoldForSearch(std::span<const BYTE> utf8, std::string& folded,
                   std::vector<std::size_t>* origins = nullptr,
                   UmlautFold umlauts = UmlautFold::Letter);
