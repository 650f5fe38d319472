#include "HistoryQuery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Utf8Sequence.h"

namespace {

constexpr char kNoMatch = '\xFF';

// Letters from U+00C0 to U+017F as runs of the same folded form; an empty form keeps the
// character (× and ÷).
struct FoldRun {
    int count;
    std::string_view folded;
};
// U+00C0 to U+00DF, the capitals with × among them and ß last; U+00E0 to U+00FF are their
// small letters in the same order, with ÷ and ÿ in place of × and ß.
constexpr FoldRun kLatin1Runs[] = {{6, "a"}, {1, "ae"}, {1, "c"},  {4, "e"}, {4, "i"},
                                   {1, "d"}, {1, "n"},  {5, "o"},  {1, ""},  {1, "o"},
                                   {4, "u"}, {1, "y"},  {1, "th"}, {1, "ss"}};
// U+0100 to U+017F: mostly a capital and its small letter in turn.
constexpr FoldRun kLatinExtendedRuns[] = {
    {6, "a"}, {8, "c"},  {4, "d"},  {10, "e"}, {8, "g"}, {4, "h"},  {10, "i"}, {2, "ij"},
    {2, "j"}, {3, "k"},  {10, "l"}, {9, "n"},  {6, "o"}, {2, "oe"}, {6, "r"},  {8, "s"},
    {6, "t"}, {12, "u"}, {2, "w"},  {3, "y"},  {6, "z"}, {1, "s"}};
constexpr char32_t kFirstLatin = 0xC0;
constexpr char32_t kFirstSmallLatin1 = 0xE0;
constexpr char32_t kFirstLatinExtended = 0x100;
constexpr char32_t kEndLatin = 0x180;

using LatinFoldTable = std::array<std::string_view, kEndLatin - kFirstLatin>;

constexpr void FillRuns(LatinFoldTable& folds, char32_t first, std::span<const FoldRun> runs) {
    std::size_t at = first - kFirstLatin;
    for (const FoldRun& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            folds[at++] = run.folded;
        }
    }
}

constexpr LatinFoldTable LatinFolds() {
    LatinFoldTable folds{};
    FillRuns(folds, kFirstLatin, kLatin1Runs);
    FillRuns(folds, kFirstSmallLatin1, kLatin1Runs);
    folds[0xFF - kFirstLatin] = "y";
    FillRuns(folds, kFirstLatinExtended, kLatinExtendedRuns);
    return folds;
}
constexpr LatinFoldTable kLatinFolds = LatinFolds();
static_assert(kLatinFolds.back() == "s" && kLatinFolds[0xDF - kFirstLatin] == "ss" &&
              kLatinFolds[0xFC - kFirstLatin] == "u" && kLatinFolds[0xF7 - kFirstLatin].empty() &&
              kLatinFolds[0xFF - kFirstLatin] == "y" && kLatinFolds[0x178 - kFirstLatin] == "y");

constexpr std::array<char, 128> AsciiFolds() {
    std::array<char, 128> folds{};
    for (std::size_t byte = 0; byte < folds.size(); ++byte) {
        folds[byte] = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    }
    return folds;
}
constexpr std::array<char, 128> kAsciiFolds = AsciiFolds();

// ä, ö and ü as German writes them where the dots are missing.
std::string_view SpelledUmlaut(char32_t ch) {
    switch (ch) {
        case 0xC4:
        case 0xE4:
            return "ae";
        case 0xD6:
        case 0xF6:
            return "oe";
        case 0xDC:
        case 0xFC:
            return "ue";
        default:
            return {};
    }
}

bool HoldsSpelledUmlaut(std::string_view folded) {
    for (const std::string_view spelled : {"ae", "oe", "ue"}) {
        if (folded.find(spelled) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool IsCombiningMark(char32_t ch) {
    return ch >= 0x300 && ch < 0x370;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x80 * kEveryByte;

// Eight bytes of plain ASCII folded at once: each capital gets the 0x20 of its small letter.
// No byte is over 0x7F, so adding to every byte carries into none of its neighbours.
std::uint64_t FoldAsciiWord(std::uint64_t word) {
    const std::uint64_t fromA = word + (0x80 - 'A') * kEveryByte;
    const std::uint64_t pastZ = word + (0x80 - 'Z' - 1) * kEveryByte;
    return word | ((fromA & ~pastZ & kHighBits) >> 2);
}

}  // namespace

// Written where the folded text ends: a folded character never takes more bytes than it
// took in UTF-8 (two for the Latin letters, "ss" for the three of ẞ), so the text's own
// length is room enough, and plain ASCII, most of any message, is folded a word at a time.
void FoldForSearch(std::span<const BYTE> utf8, std::string& folded,
                   std::vector<std::size_t>* origins, UmlautFold umlauts) {
    folded.resize(utf8.size());
    char* const out = folded.data();
    std::size_t length = 0;
    if (origins != nullptr) {
        origins->clear();
    }
    const auto add = [&](std::string_view bytes, std::size_t origin) {
        for (const char byte : bytes) {
            out[length++] = byte;
        }
        if (origins != nullptr) {
            origins->insert(origins->end(), bytes.size(), origin);
        }
    };
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint64_t word = 0;
        if (origins == nullptr && utf8.size() - at >= sizeof word) {
            std::memcpy(&word, utf8.data() + at, sizeof word);
            if ((word & kHighBits) == 0) {
                word = FoldAsciiWord(word);
                std::memcpy(out + length, &word, sizeof word);
                length += sizeof word;
                at += sizeof word;
                continue;
            }
        }
        const BYTE byte = utf8[at];
        if (byte < 0x80) {
            out[length++] = kAsciiFolds[byte];
            if (origins != nullptr) {
                origins->push_back(at);
            }
            ++at;
            continue;
        }
        const auto [ch, sequence] = DecodeUtf8Sequence(utf8, at);
        if (sequence == 0) {
            add(std::string_view(&kNoMatch, 1), at);
            ++at;
            continue;
        }
        const std::string_view spelled =
            umlauts == UmlautFold::Spelled ? SpelledUmlaut(ch) : std::string_view();
        if (!spelled.empty()) {
            add(spelled, at);
        } else if (ch >= kFirstLatin && ch < kEndLatin && !kLatinFolds[ch - kFirstLatin].empty()) {
            add(kLatinFolds[ch - kFirstLatin], at);
        } else if (ch == 0x1E9E) {  // capital sharp s
            add("ss", at);
        } else if (!IsCombiningMark(ch)) {
            add(std::string_view(reinterpret_cast<const char*>(utf8.data() + at), sequence), at);
        }
        at += sequence;
    }
    folded.resize(length);
}

namespace {

// The query folded one way, with the spaces around the words typed left out.
std::string FoldedQuery(const std::string& utf8, UmlautFold umlauts) {
    std::string folded;
    FoldForSearch(std::span(reinterpret_cast<const BYTE*>(utf8.data()), utf8.size()), folded,
                  nullptr, umlauts);
    const std::size_t first = folded.find_first_not_of(' ');
    return first == std::string::npos
               ? std::string()
               : folded.substr(first, folded.find_last_not_of(' ') - first + 1);
}

}  // namespace

HistoryQuery::HistoryQuery(const CString& text) : text_(text) {
    const std::string utf8 = text.ToUTF8();
    folded_ = FoldedQuery(utf8, UmlautFold::Letter);
    spelled_ = FoldedQuery(utf8, UmlautFold::Spelled);
    if (!HoldsSpelledUmlaut(spelled_)) {
        spelled_.clear();  // the letters' fold finds all there is
    }
}

std::optional<HistoryQuery::FoldedMatch> HistoryQuery::FoldedPosition(std::span<const BYTE> utf8,
                                                                      UmlautFold umlauts) const {
    const std::string& query = umlauts == UmlautFold::Letter ? folded_ : spelled_;
    if (query.empty()) {
        return std::nullopt;
    }
    FoldForSearch(utf8, scratch_, nullptr, umlauts);
    const std::size_t at = scratch_.find(query);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return FoldedMatch{at, query.size(), umlauts};
}

bool HistoryQuery::IsIn(std::span<const BYTE> utf8) const {
    return FoldedPosition(utf8, UmlautFold::Letter) || FoldedPosition(utf8, UmlautFold::Spelled);
}

std::optional<HistoryMatch> HistoryQuery::FindIn(std::span<const BYTE> utf8) const {
    std::optional<HistoryMatch> first;
    std::vector<std::size_t> origins;
    for (const UmlautFold umlauts : {UmlautFold::Letter, UmlautFold::Spelled}) {
        const std::optional<FoldedMatch> found = FoldedPosition(utf8, umlauts);
        if (!found) {
            continue;
        }
        FoldForSearch(utf8, scratch_, &origins, umlauts);
        const std::size_t start = origins[found->offset];
        const std::size_t last = origins[found->offset + found->length - 1];
        const std::size_t end =
            last + std::max<std::size_t>(DecodeUtf8Sequence(utf8, last).second, 1);
        if (!first || start < first->offset) {
            first = HistoryMatch{start, end - start};
        }
    }
    return first;
}
