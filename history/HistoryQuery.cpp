#include "HistoryQuery.h"

#include <algorithm>
#include <array>
#include <bit>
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

constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Sixteen bytes that the compiler handles as one vector where the processor has them.
using ByteBlock = BYTE __attribute__((vector_size(16)));

// Folds the plain ASCII at the start of `utf8` into `out`, a block at a time while it lasts,
// and returns how many bytes that was.
std::size_t FoldAsciiPrefix(std::span<const BYTE> utf8, char* out) {
    std::size_t at = 0;
    for (; utf8.size() - at >= sizeof(ByteBlock); at += sizeof(ByteBlock)) {
        ByteBlock block;
        std::memcpy(&block, utf8.data() + at, sizeof block);
        std::uint64_t halves[2];
        std::memcpy(halves, &block, sizeof halves);
        if (((halves[0] | halves[1]) & kHighBits) != 0) {
            break;
        }
        const ByteBlock capitals = (block - 'A') < 26;
        block |= capitals & 0x20;
        std::memcpy(out + at, &block, sizeof block);
    }
    for (; at < utf8.size() && utf8[at] < 0x80; ++at) {
        out[at] = kAsciiFolds[utf8[at]];
    }
    return at;
}

// Writes `utf8` folded at `out` and returns its length. A folded character never takes more
// bytes than it took in UTF-8 (two for the Latin letters, "ss" for the three of ẞ), so the
// text's own length is room enough. Plain ASCII, most of any message, is folded words at a
// time where no origins are wanted.
std::size_t FoldInto(std::span<const BYTE> utf8, char* const out, std::vector<std::size_t>* origins,
                     UmlautFold umlauts) {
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
        if (origins == nullptr) {
            const std::size_t ascii = FoldAsciiPrefix(utf8.subspan(at), out + length);
            at += ascii;
            length += ascii;
            if (at == utf8.size()) {
                break;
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
    return length;
}

}  // namespace

void FoldForSearch(std::span<const BYTE> utf8, std::string& folded,
                   std::vector<std::size_t>* origins, UmlautFold umlauts) {
    folded.resize(utf8.size());
    folded.resize(FoldInto(utf8, folded.data(), origins, umlauts));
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

namespace {

// Whether `utf8` is plain ASCII, whose fold is its letters made small, byte for byte.
bool IsPlainAscii(std::span<const BYTE> utf8) {
    if (utf8.size() < sizeof(ByteBlock)) {
        BYTE bits = 0;
        for (const BYTE byte : utf8) {
            bits |= byte;
        }
        return bits < 0x80;
    }
    const auto blockAt = [&](std::size_t at) {
        ByteBlock block;
        std::memcpy(&block, utf8.data() + at, sizeof block);
        return block;
    };
    ByteBlock bits = blockAt(utf8.size() - sizeof(ByteBlock));  // the last, over what is read
    for (std::size_t at = 0; utf8.size() - at >= sizeof(ByteBlock); at += sizeof(ByteBlock)) {
        bits |= blockAt(at);
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &bits, sizeof halves);
    return ((halves[0] | halves[1]) & kHighBits) == 0;
}

// The candidates of sixteen places are read as two words, the first place the lowest byte.
static_assert(std::endian::native == std::endian::little);

bool IsSmallLetter(char byte) {
    return byte >= 'a' && byte <= 'z';
}

// Finds a folded ASCII `query` in `bytes` where they lie, comparing each byte's fold, from
// `from` on. Sixteen places are tried at once by their first and last byte, whose fold a
// small letter matches when the byte with 0x20 set is that letter.
std::optional<std::size_t> FindFoldedAscii(std::span<const BYTE> bytes, std::string_view query,
                                           std::size_t from) {
    const std::size_t last = query.size() - 1;
    if (bytes.size() < query.size()) {
        return std::nullopt;
    }
    const std::size_t places = bytes.size() - last;
    const auto matchesAt = [&](std::size_t at) {
        for (std::size_t i = 0; i < query.size(); ++i) {
            if (bytes[at + i] >= 0x80 || kAsciiFolds[bytes[at + i]] != query[i]) {
                return false;
            }
        }
        return true;
    };
    const auto caseBit = [](char byte) {
        return static_cast<BYTE>(IsSmallLetter(byte) ? 0x20 : 0);
    };
    const BYTE firstBit = caseBit(query.front());
    const BYTE lastBit = caseBit(query.back());
    const BYTE first = static_cast<BYTE>(query.front());
    const BYTE end = static_cast<BYTE>(query.back());
    const auto candidatesAt = [&](std::size_t at) {
        ByteBlock heads;
        ByteBlock tails;
        std::memcpy(&heads, bytes.data() + at, sizeof heads);
        std::memcpy(&tails, bytes.data() + at + last, sizeof tails);
        return ((heads | firstBit) == first) & ((tails | lastBit) == end);
    };
    using Candidates = decltype(candidatesAt(0));
    const auto halvesOf = [](const Candidates& candidates) {
        std::array<std::uint64_t, 2> halves;
        std::memcpy(halves.data(), &candidates, sizeof halves);
        return halves;
    };
    // The first match among the sixteen places from `at` on.
    const auto matchInBlock = [&](std::size_t at) -> std::optional<std::size_t> {
        const std::array<std::uint64_t, 2> halves = halvesOf(candidatesAt(at));
        for (std::size_t half = 0; half < halves.size(); ++half) {
            // Each byte of a half is all ones or all zeros, the first place the lowest.
            for (std::uint64_t candidates = halves[half]; candidates != 0;) {
                const int bit = __builtin_ctzll(candidates);
                const std::size_t place =
                    at + half * sizeof(std::uint64_t) + static_cast<std::size_t>(bit) / 8;
                if (matchesAt(place)) {
                    return place;
                }
                candidates &= ~(std::uint64_t{0xFF} << bit);
            }
        }
        return std::nullopt;
    };
    // Four blocks are tried together: most hold no candidate at all.
    constexpr std::size_t kBlocksAtOnce = 4;
    constexpr std::size_t kStride = kBlocksAtOnce * sizeof(ByteBlock);
    std::size_t at = from;
    for (; places - std::min(at, places) >= kStride; at += kStride) {
        const std::array<std::uint64_t, 2> any = halvesOf(
            candidatesAt(at) | candidatesAt(at + sizeof(ByteBlock)) |
            candidatesAt(at + 2 * sizeof(ByteBlock)) | candidatesAt(at + 3 * sizeof(ByteBlock)));
        if ((any[0] | any[1]) == 0) {
            continue;
        }
        for (std::size_t block = at; block < at + kStride; block += sizeof(ByteBlock)) {
            if (const std::optional<std::size_t> found = matchInBlock(block)) {
                return found;
            }
        }
    }
    for (; places - std::min(at, places) >= sizeof(ByteBlock); at += sizeof(ByteBlock)) {
        if (const std::optional<std::size_t> found = matchInBlock(at)) {
            return found;
        }
    }
    for (; at < places; ++at) {
        if (matchesAt(at)) {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace

void HistoryQuery::FindHolders(std::span<const std::span<const BYTE>> texts,
                               std::vector<std::size_t>& holders) const {
    holders.clear();
    if (folded_.empty()) {
        return;
    }
    if (CollectTextsToFold(texts)) {
        FindInPlainTexts(texts, holders);
    }
    FindInFoldedTexts(texts, holders);
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
}

bool HistoryQuery::CollectTextsToFold(std::span<const std::span<const BYTE>> texts) const {
    others_.clear();
    // Plain texts are searched in one go over the bytes from the first to the last, which
    // only works when they follow one another there, as a file holds them.
    const BYTE* end = nullptr;
    bool inOrder = true;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::span<const BYTE> text = texts[i];
        if (text.empty()) {
            continue;
        }
        inOrder = inOrder && (end == nullptr || text.data() >= end);
        end = text.data() + text.size();
        if (!IsPlainAscii(text)) {
            others_.push_back(i);
        }
    }
    if (!inOrder) {
        others_.clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (!texts[i].empty()) {
                others_.push_back(i);
            }
        }
    }
    return inOrder;
}

void HistoryQuery::FindInPlainTexts(std::span<const std::span<const BYTE>> texts,
                                    std::vector<std::size_t>& holders) const {
    const auto isEmpty = [](std::span<const BYTE> text) { return text.empty(); };
    const auto first = std::find_if_not(texts.begin(), texts.end(), isEmpty);
    if (first == texts.end()) {
        return;
    }
    const auto last = std::find_if_not(texts.rbegin(), texts.rend(), isEmpty);
    const BYTE* const start = first->data();
    const std::span<const BYTE> bytes(start, last->data() + last->size());
    const auto endOf = [](std::span<const BYTE> text) { return text.data() + text.size(); };
    for (const std::string* const spelling : {&folded_, &spelled_}) {
        const std::string& query = *spelling;
        // A plain text holds no byte of a query beyond ASCII.
        if (query.empty() ||
            !IsPlainAscii(std::span(reinterpret_cast<const BYTE*>(query.data()), query.size()))) {
            continue;
        }
        // Matches come in order, and so do the texts: the one that may hold a match is
        // the first not ending before it.
        std::size_t text = static_cast<std::size_t>(first - texts.begin());
        for (std::size_t from = 0;;) {
            const std::optional<std::size_t> found = FindFoldedAscii(bytes, query, from);
            if (!found) {
                break;
            }
            const BYTE* const place = start + *found;
            while (texts[text].empty() || endOf(texts[text]) <= place) {
                ++text;
            }
            // A match that starts between texts, or runs past a text's end, is no match; one
            // in a text that is folded is found there.
            const std::span<const BYTE> holder = texts[text];
            if (holder.data() <= place && place + query.size() <= endOf(holder) &&
                !std::binary_search(others_.begin(), others_.end(), text)) {
                holders.push_back(text);
                from = static_cast<std::size_t>(endOf(holder) - start);
            } else {
                from = *found + 1;
            }
        }
    }
}

void HistoryQuery::FindInFoldedTexts(std::span<const std::span<const BYTE>> texts,
                                     std::vector<std::size_t>& holders) const {
    std::size_t room = 0;
    for (const std::size_t text : others_) {
        room += texts[text].size() + 1;
    }
    if (scratch_.size() < room) {
        scratch_.resize(room);
    }
    for (const UmlautFold umlauts : {UmlautFold::Letter, UmlautFold::Spelled}) {
        const std::string& query = umlauts == UmlautFold::Letter ? folded_ : spelled_;
        if (query.empty() || others_.empty()) {
            continue;
        }
        // Each text ends in a byte no query holds, so no match runs from one into the next.
        starts_.clear();
        std::size_t length = 0;
        for (const std::size_t text : others_) {
            starts_.push_back(length);
            length += FoldInto(texts[text], scratch_.data() + length, nullptr, umlauts);
            scratch_[length++] = kNoMatch;
        }
        const char* const buffer = scratch_.data();
        for (std::size_t at = 0; at < length;) {
            const void* match = memmem(buffer + at, length - at, query.data(), query.size());
            if (match == nullptr) {
                break;
            }
            const auto next = std::upper_bound(
                starts_.begin(), starts_.end(),
                static_cast<std::size_t>(static_cast<const char*>(match) - buffer));
            holders.push_back(others_[static_cast<std::size_t>(next - starts_.begin()) - 1]);
            at = next == starts_.end() ? length : *next;
        }
    }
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
