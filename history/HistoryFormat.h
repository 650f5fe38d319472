// The byte layout of a history file: a header, then one record per message. Every number
// is big-endian.
//
// Header, 44 fixed bytes:
//   0 "HLG" (not checked)   3 version 1   4 total bytes of all records (6 + collection each)
//   8..33 reserved (kept)   34 record count   38 id of the newest record   42 reserved (1)
// then two strings, each a 2-byte length counting a terminating zero byte and that many
// bytes: the contact key, then the contact's display name (UTF-8, at most 43 bytes of
// text, cut at a character boundary).
//
// Record: marker 00 01, 4-byte length N, then N bytes of a serialised CTLVCol with the
// elements 1 record id (4 bytes), 2 Unix time (4 bytes), 3 flags (3 bytes: sent, 0, 1),
// 4 text (UTF-8).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "CBuffer.h"
#include "CString.h"
#include "CTLVCol.h"
#include "SharedBytes.h"
#include "win32/types.h"

inline constexpr std::size_t kHistoryFixedHeaderSize = 44;
inline constexpr std::size_t kHistoryRecordPrefixSize = 6;
// How far ahead of the record it reads a walk asks for the file's bytes: half the time of a
// walk through a long file that is not in the cache, against no asking ahead.
inline constexpr std::size_t kHistoryWalkPrefetch = 16 * 1024;
// Text bytes of a header string; the zero byte makes the field one longer.
inline constexpr int kHistoryHeaderTextLimit = 43;
inline constexpr BYTE kHistoryVersion = 1;

enum HistoryResult : int {
    kHistoryDone = 0,
    kHistoryCannotOpen = 1,
    kHistoryShort = 2,
    kHistoryBadVersion = 3,
    kHistoryWriteFailed = 4,
};

// Record collection element types.
enum HistoryElement : WORD {
    kHistoryRecordId = 1,
    kHistoryTime = 2,
    kHistoryFlags = 3,
    kHistoryText = 4,
};

struct HistoryHeader {
    std::array<BYTE, 3> magic{'H', 'L', 'G'};
    BYTE version = kHistoryVersion;
    DWORD totalSize = 0;
    BYTE reserved8 = 0;
    DWORD reserved9 = 0;
    DWORD reserved13 = 0;
    BYTE reserved17 = 0;
    DWORD reserved18 = 0;
    DWORD reserved22 = 0;
    DWORD reserved26 = 0;
    DWORD reserved30 = 0;
    DWORD recordCount = 0;
    DWORD newestId = 0;
    WORD reserved42 = 1;
    CString contactKey;
    CString displayName;

    friend bool operator==(const HistoryHeader&, const HistoryHeader&) = default;
};

std::array<BYTE, kHistoryFixedHeaderSize> EncodeFixedHistoryHeader(const HistoryHeader& header);
// The whole header: the fixed part and both strings.
std::vector<BYTE> EncodeHistoryHeader(const HistoryHeader& header);

struct HeaderDecoding {
    HistoryResult result;
    std::size_t size;  // bytes the header took, when result is kHistoryDone
};
// The size of the header at the start of `bytes` once both its length fields are among
// them; before that, how many bytes must be there to see the next length field.
std::size_t HistoryHeaderSizeSoFar(std::span<const BYTE> bytes);
// Decodes the header at the start of `bytes`. kHistoryShort when they end inside it;
// kHistoryBadVersion (with the version stored in `header`) for a version other than 1.
HeaderDecoding DecodeHistoryHeader(std::span<const BYTE> bytes, HistoryHeader& header);

// The record collection of one message; the text is cut at a character boundary to the
// 65,535 bytes an element holds.
CTLVCol BuildHistoryRecord(DWORD id, const BYTE flags[3], DWORD unixTime, const CString& text);
// Marker, length and collection bytes.
std::vector<BYTE> EncodeHistoryRecord(const CTLVCol& record);

// The whole records that follow one another from `start` on, whatever a header says: a
// record is whole when its prefix and its collection end inside the file.
struct WholeHistoryRecords {
    DWORD count = 0;
    std::size_t bytes = 0;  // from `start` to the end of the last whole record
    DWORD newestId = 0;     // the largest record id among them
};
WholeHistoryRecords FindWholeHistoryRecords(std::span<const BYTE> file, std::size_t start);

// Calls `visit` with the serialised collection of each of `count` records read from
// `file` at `start`, in file order, where the bytes lie. Once the bytes run out, or a
// record's length points past them, that record and the ones after it are empty. A count
// beyond what the whole file could hold at 6 bytes a record is damaged and cut to that
// many (HistoryRecordsToRead), so a damaged header cannot make a reader outgrow the file.
// Defined here, so that a loader calls `visit` directly for each of many thousand records.
template <class Visit>
void ForEachHistoryRecord(std::span<const BYTE> file, std::size_t start, DWORD count,
                          Visit&& visit);
// How many records ForEachHistoryRecord visits in `file` when its header counts `count`.
std::size_t HistoryRecordsToRead(std::span<const BYTE> file, DWORD count);

// ForEachHistoryRecord for a file whose bytes arrive in order, a part at a time, so that a
// loader reads each part while it is still in the processor's cache: each step visits the
// records that lie whole in the bytes that have arrived, and the damaged ones that the
// file's size alone shows.
class HistoryRecordWalk {
  public:
    // `file` is the whole file's block, filled from its start as the bytes arrive.
    HistoryRecordWalk(std::span<const BYTE> file, std::size_t start, DWORD count)
        : file_(file),
          pos_(std::min(start, file.size())),
          left_(HistoryRecordsToRead(file, count)) {}

    // Visits the records that the first `arrived` bytes of the file complete (none before
    // the start); once all of them arrived, every record left.
    template <class Visit>
    void Step(std::size_t arrived, Visit&& visit);

  private:
    std::span<const BYTE> file_;
    std::size_t pos_;   // where the next record starts, or the end of the file
    std::size_t left_;  // records still to visit
};

// Appends one collection per record, as ForEachHistoryRecord finds them (empty collections
// where the file is damaged), to `records`, as the bytes of a whole file arrive in a block
// that does not change once filled. The records' longer elements refer to the block
// instead of copying from it.
class HistoryRecordDecoder {
  public:
    HistoryRecordDecoder(const SharedBytes& file, std::size_t start, DWORD count,
                         std::vector<CTLVCol>& records);

    // The first `arrived` bytes of the block are filled.
    void Arrived(std::size_t arrived);

  private:
    SharedBytes::Copies copies_;
    HistoryRecordWalk walk_;
    std::vector<CTLVCol>& records_;
};

template <class Visit>
void HistoryRecordWalk::Step(std::size_t arrived, Visit&& visit) {
    const std::size_t size = file_.size();
    for (; left_ > 0; --left_) {
        if (size - pos_ < kHistoryRecordPrefixSize) {
            pos_ = size;
            visit(std::span<const BYTE>());
            continue;
        }
        if (arrived < pos_ + kHistoryRecordPrefixSize) {
            return;
        }
        // Each record's place follows from the one before, which keeps the processor from
        // fetching ahead by itself: the bytes well ahead of this record are asked for now.
        __builtin_prefetch(file_.data() + std::min(pos_ + kHistoryWalkPrefetch, size - 1));
        const DWORD length = CBuffer::Unpack32(file_.data() + pos_ + 2);
        const std::size_t collection = pos_ + kHistoryRecordPrefixSize;
        if (size - collection < length) {
            pos_ = size;
            visit(std::span<const BYTE>());
            continue;
        }
        if (arrived < collection + length) {
            return;
        }
        visit(file_.subspan(collection, length));
        pos_ = collection + length;
    }
}

template <class Visit>
void ForEachHistoryRecord(std::span<const BYTE> file, std::size_t start, DWORD count,
                          Visit&& visit) {
    HistoryRecordWalk(file, start, count).Step(file.size(), visit);
}
