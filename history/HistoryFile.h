// Reading and appending a contact's history file (layout in HistoryFormat.h).
//
// Each operation opens the file without sharing, does its work and closes it. An append
// never loses what the file held: a new file is written beside it and renamed into
// place, and an append to an existing file writes the record after the last record and
// only then rewrites the header; when either write fails, the old header and length are
// put back, so the file holds exactly the records it held. A header that disagrees with
// the records on disk is repaired from them first; a file that cannot be repaired in place
// (a damaged header or damaged bytes after the records) is set aside as "<file>.bad" and
// what could be read of it goes on in a new file. New files are the owner's alone.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "CString.h"
#include "CTLVCol.h"
#include "FileHandle.h"
#include "HistoryFormat.h"

// What the history keeps of a contact: its key (file name and first header string) and
// its display name (second header string).
struct HistoryContact {
    CString key;
    CString displayName;
};

// Flags of element 3.
inline constexpr BYTE kReceivedMessageFlags[3] = {0, 0, 1};
inline constexpr BYTE kSentMessageFlags[3] = {1, 0, 1};

// Reads the header from offset 0 and leaves the file just after the second string.
// 0, 2 (short read) or 3 (version other than 1; the version is stored in `header`).
int ReadHistoryHeader(FileHandle& file, HistoryHeader& header);
// Writes the whole header at offset 0. 0, or 4 when a write fails.
int WriteHistoryHeader(FileHandle& file, const HistoryHeader& header);

// Appends one message. 0 stored; 1 the file cannot be opened or created; 2 the file
// cannot be read; 4 a write failed (the file is left as it was).
int AppendHistoryMessage(const HistoryContact& contact, const BYTE flags[3], DWORD unixTime,
                         const CString& text);

// Bytes that growing leaves as they are, not cleared: a read overwrites them all, and
// clearing the megabytes of a long history first adds a sixth to the time of reading it.
// Bytes made from values (an insert, an assign) are made as std::allocator makes them.
template <class T>
struct FilledByReadAllocator : std::allocator<T> {
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
};
using HistoryFileBytes = std::vector<BYTE, FilledByReadAllocator<BYTE>>;

// A history file read whole, for readers that walk its records where they lie
// (ForEachHistoryRecord) rather than copy each into a collection.
struct HistoryBytes {
    HistoryFileBytes file;
    std::size_t recordsStart = 0;  // where the header ends
    DWORD recordCount = 0;         // as the header counts them
    CString contactKey;            // the header's strings
    CString displayName;
};
// Reads the file of `contact` and its header into `history`. 0 read; 1 the file cannot be
// opened; 2 or 3 from reading the header.
int ReadHistoryBytes(const HistoryContact& contact, HistoryBytes& history);
// The same for the history file at the device path `path`.
int ReadHistoryBytesAt(const CString& path, HistoryBytes& history);

// Appends one collection per stored record to `records`. 0 loaded; 1 the file cannot be
// opened; 2 or 3 from reading the header.
int LoadHistory(const HistoryContact& contact, std::vector<CTLVCol>& records);
// LoadHistory reads a long file in parts of this many bytes and decodes each while the
// processor's cache still holds it. The first part holds the longest header there can be.
inline constexpr std::size_t kHistoryLoadPartSize = 256 * 1024;
static_assert(kHistoryLoadPartSize >= kHistoryFixedHeaderSize + 2 * (2 + 0xFFFF));
