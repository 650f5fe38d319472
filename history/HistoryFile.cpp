#include "HistoryFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "HistoryPath.h"
#include "SafeFileReplace.h"
#include "SetFileAside.h"

namespace {

// A header as this program writes it: two strings of at most 43 bytes and their zero.
constexpr std::size_t kUsualHeaderSize =
    kHistoryFixedHeaderSize + 2 * (2 + kHistoryHeaderTextLimit + 1);

// Reads the header from the current position, the start of the file: in one read when it
// is not longer than usual, else on until its strings are complete.
HeaderDecoding ReadHeaderHere(FileHandle& file, HistoryHeader& header) {
    std::vector<BYTE> bytes;
    std::size_t wanted = kUsualHeaderSize;
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(wanted);
        const std::optional<DWORD> got =
            file.ReadUpTo(bytes.data() + have, static_cast<DWORD>(wanted - have));
        if (!got) {
            return {kHistoryShort, 0};
        }
        bytes.resize(have + *got);
        const HeaderDecoding decoded = DecodeHistoryHeader(bytes, header);
        const std::size_t needed = HistoryHeaderSizeSoFar(bytes);
        if (decoded.result != kHistoryShort || bytes.size() < wanted || needed <= bytes.size()) {
            return decoded;
        }
        wanted = needed;
    }
}

// The header of a new file of `contact`.
HistoryHeader NewHistoryHeader(const HistoryContact& contact) {
    HistoryHeader header;
    header.contactKey = contact.key;
    header.displayName = contact.displayName;
    return header;
}

// Replaces the file at `path` whole: `header`, which counts `records`, then those records
// and the new one. History is the user's own: the file is readable by its owner alone.
int WriteWholeHistoryFile(const CString& path, HistoryHeader header, std::span<const BYTE> records,
                          const BYTE flags[3], DWORD unixTime, const CString& text) {
    header.recordCount += 1;
    header.newestId += 1;
    const std::vector<BYTE> record =
        EncodeHistoryRecord(BuildHistoryRecord(header.newestId, flags, unixTime, text));
    header.totalSize += static_cast<DWORD>(record.size());

    const std::vector<BYTE> headerBytes = EncodeHistoryHeader(header);
    switch (ReplaceFileSafely(path, {headerBytes, records, record}, FileReaders::OwnerAlone)) {
        case FileReplaceResult::Done:
            return kHistoryDone;
        case FileReplaceResult::CannotCreate:
            return kHistoryCannotOpen;
        case FileReplaceResult::WriteFailed:
        case FileReplaceResult::CannotPutInPlace:
            break;
    }
    return kHistoryWriteFailed;
}

// A damaged file is set aside whole, never written over, and what could be read of it
// (`header`, counting `records`) goes on in a new file with the message. When the new file
// cannot be written, the old one is put back.
int StartAfresh(const CString& path, const HistoryHeader& header, std::span<const BYTE> records,
                const BYTE flags[3], DWORD unixTime, const CString& text) {
    const std::optional<CString> aside = SetFileAside(path);
    if (!aside) {
        return kHistoryWriteFailed;
    }
    const int result = WriteWholeHistoryFile(path, header, records, flags, unixTime, text);
    if (result != kHistoryDone) {
        MoveFileW(*aside, path);
    }
    return result;
}

// A header that this program wrote and nothing damaged since: its records end where the
// file ends, and as ids run from 1, the newest is the count.
bool HeaderAgreesWithFile(const HistoryHeader& header, std::size_t headerSize, DWORD fileSize) {
    return std::uint64_t{headerSize} + header.totalSize == fileSize &&
           header.recordCount == header.newestId &&
           header.recordCount <= header.totalSize / kHistoryRecordPrefixSize;
}

// Appends to a file that has a header. The header's length never changes: only its fixed
// part is rewritten, so the strings stay byte for byte as they were.
//
// A header that disagrees with the file (an append cut off between its record and its
// header, or damage) is first repaired from the whole records found on disk. Bytes after
// them that make no whole record are damage: the file is set aside and its whole records
// go on in a new file. A header that cannot be read at all (cut short, another version)
// has its file set aside too, and the history starts anew.
int AppendToHistoryFile(FileHandle& file, const CString& path, const HistoryContact& contact,
                        DWORD oldSize, const BYTE flags[3], DWORD unixTime, const CString& text) {
    HistoryHeader header;
    const HeaderDecoding decoded = ReadHeaderHere(file, header);
    if (decoded.result != kHistoryDone) {
        file.Close();
        return StartAfresh(path, NewHistoryHeader(contact), {}, flags, unixTime, text);
    }
    const auto oldFixed = EncodeFixedHistoryHeader(header);
    if (!HeaderAgreesWithFile(header, decoded.size, oldSize)) {
        std::vector<BYTE> bytes(oldSize);
        if (!file.Seek(0) || !file.ReadExact(bytes.data(), oldSize)) {
            return kHistoryShort;
        }
        const WholeHistoryRecords whole = FindWholeHistoryRecords(bytes, decoded.size);
        header.recordCount = whole.count;
        header.totalSize = static_cast<DWORD>(whole.bytes);
        header.newestId = std::max(whole.newestId, whole.count);
        if (decoded.size + whole.bytes < oldSize) {
            file.Close();
            return StartAfresh(path, header, std::span(bytes).subspan(decoded.size, whole.bytes),
                               flags, unixTime, text);
        }
    }
    header.recordCount += 1;
    header.newestId += 1;
    const std::vector<BYTE> record =
        EncodeHistoryRecord(BuildHistoryRecord(header.newestId, flags, unixTime, text));
    header.totalSize += static_cast<DWORD>(record.size());
    const auto newFixed = EncodeFixedHistoryHeader(header);

    const bool recordWritten =
        file.Seek(oldSize) && file.WriteAll(record.data(), static_cast<DWORD>(record.size()));
    if (recordWritten && file.Seek(0) && file.WriteAll(newFixed.data(), kHistoryFixedHeaderSize)) {
        return kHistoryDone;
    }
    // Put the file back as it was: the old header (a failed write may have changed part
    // of it) and the old end of its records.
    if (recordWritten && file.Seek(0)) {
        file.WriteAll(oldFixed.data(), kHistoryFixedHeaderSize);
    }
    file.TruncateAt(oldSize);
    return kHistoryWriteFailed;
}

// Opens the history file at `path` to read and returns what `read(file, size)` returns for
// it; 1 when it cannot be opened, 2 when its size cannot be read.
template <class Read>
int ReadHistoryFile(const CString& path, Read read) {
    FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
    if (path.IsEmpty() || !file.IsOpen()) {
        return kHistoryCannotOpen;
    }
    const std::optional<DWORD> size = file.Size();
    if (!size) {
        return kHistoryShort;
    }
    return read(file, *size);
}

// Reads the history file at `path` whole into the `size` bytes that `buffer(size)` gives.
// 0 read; 1 the file cannot be opened; 2 a short read.
template <class Buffer>
int ReadWholeHistory(const CString& path, Buffer buffer) {
    return ReadHistoryFile(path, [&buffer](FileHandle& file, DWORD size) {
        return file.ReadExact(buffer(size), size) ? kHistoryDone : kHistoryShort;
    });
}

// LoadHistory for the opened file of `size` bytes. The header is decoded once, from the
// first part, which holds all of it or the whole file.
int LoadRecords(FileHandle& file, DWORD size, std::vector<CTLVCol>& records) {
    // One block that the records go on referring to, not cleared first (a long history is
    // megabytes, all of them overwritten by the reads). The records refer only to bytes
    // that have arrived; the reads fill the rest of the block behind them.
    SharedBytes block = SharedBytes::Allocate(size);
    BYTE* const bytes = block.Fill();
    std::size_t arrived = std::min<std::size_t>(size, kHistoryLoadPartSize);
    if (!file.ReadExact(bytes, static_cast<DWORD>(arrived))) {
        return kHistoryShort;
    }
    HistoryHeader header;
    const HeaderDecoding decoded = DecodeHistoryHeader({bytes, arrived}, header);
    if (decoded.result != kHistoryDone) {
        return decoded.result;
    }
    const std::size_t loadedBefore = records.size();
    HistoryRecordDecoder decoder(block, decoded.size, header.recordCount, records);
    decoder.Arrived(arrived);
    while (arrived < size) {
        const std::size_t part = std::min<std::size_t>(size - arrived, kHistoryLoadPartSize);
        if (!file.ReadExact(bytes + arrived, static_cast<DWORD>(part))) {
            // As when the file is read whole: a short read loads nothing.
            records.resize(loadedBefore);
            return kHistoryShort;
        }
        arrived += part;
        decoder.Arrived(arrived);
    }
    return kHistoryDone;
}

}  // namespace

int ReadHistoryHeader(FileHandle& file, HistoryHeader& header) {
    if (!file.Seek(0)) {
        return kHistoryShort;
    }
    const HeaderDecoding decoded = ReadHeaderHere(file, header);
    if (decoded.result == kHistoryDone && !file.Seek(static_cast<DWORD>(decoded.size))) {
        return kHistoryShort;
    }
    return decoded.result;
}

int WriteHistoryHeader(FileHandle& file, const HistoryHeader& header) {
    const std::vector<BYTE> bytes = EncodeHistoryHeader(header);
    return file.Seek(0) && file.WriteAll(bytes.data(), static_cast<DWORD>(bytes.size()))
               ? kHistoryDone
               : kHistoryWriteFailed;
}

int AppendHistoryMessage(const HistoryContact& contact, const BYTE flags[3], DWORD unixTime,
                         const CString& text) {
    const CString path = GetHistoryPath(contact.key);
    if (path.IsEmpty()) {
        return kHistoryCannotOpen;
    }
    FileHandle file = FileHandle::Open(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (!file.IsOpen()) {
        // Only a missing file is created: one that exists but cannot be opened (locked)
        // must not be replaced.
        return GetLastError() == ERROR_FILE_NOT_FOUND
                   ? WriteWholeHistoryFile(path, NewHistoryHeader(contact), {}, flags, unixTime,
                                           text)
                   : kHistoryCannotOpen;
    }
    const std::optional<DWORD> size = file.Size();
    if (!size) {
        return kHistoryShort;
    }
    if (*size == 0) {
        file.Close();
        return WriteWholeHistoryFile(path, NewHistoryHeader(contact), {}, flags, unixTime, text);
    }
    return AppendToHistoryFile(file, path, contact, *size, flags, unixTime, text);
}

int ReadHistoryBytes(const HistoryContact& contact, HistoryBytes& history) {
    return ReadHistoryBytesAt(GetHistoryPath(contact.key), history);
}

int ReadHistoryBytesAt(const CString& path, HistoryBytes& history) {
    HistoryFileBytes bytes;
    const int result = ReadWholeHistory(path, [&bytes](DWORD size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (result != kHistoryDone) {
        return result;
    }
    HistoryHeader header;
    const HeaderDecoding decoded = DecodeHistoryHeader(bytes, header);
    if (decoded.result != kHistoryDone) {
        return decoded.result;
    }
    history.file = std::move(bytes);
    history.recordsStart = decoded.size;
    history.recordCount = header.recordCount;
    history.contactKey = std::move(header.contactKey);
    history.displayName = std::move(header.displayName);
    return kHistoryDone;
}

int LoadHistory(const HistoryContact& contact, std::vector<CTLVCol>& records) {
    return ReadHistoryFile(GetHistoryPath(contact.key), [&records](FileHandle& file, DWORD size) {
        return LoadRecords(file, size, records);
    });
}
