#include "HistoryFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "CBuffer.h"
#include "HistoryPath.h"

namespace {

constexpr char16_t kTemporarySuffix[] = u".tmp";

bool ReadHeaderString(FileHandle& file, std::vector<BYTE>& bytes) {
    BYTE length[2];
    if (!file.ReadExact(length, sizeof length)) {
        return false;
    }
    bytes.insert(bytes.end(), length, length + sizeof length);
    const std::size_t start = bytes.size();
    bytes.resize(start + CBuffer::Unpack16(length));
    return file.ReadExact(bytes.data() + start, static_cast<DWORD>(bytes.size() - start));
}

// A first message: header and record go to a temporary file that is renamed over the
// (missing or empty) history file.
int CreateHistoryFile(const CString& path, const HistoryContact& contact, const BYTE flags[3],
                      DWORD unixTime, const CString& text) {
    HistoryHeader header;
    header.contactKey = contact.key;
    header.displayName = contact.displayName;
    header.recordCount = 1;
    header.newestId = 1;
    const std::vector<BYTE> record =
        EncodeHistoryRecord(BuildHistoryRecord(header.newestId, flags, unixTime, text));
    header.totalSize = static_cast<DWORD>(record.size());

    const CString temporary = path + kTemporarySuffix;
    FileHandle file = FileHandle::Open(temporary, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file.IsOpen()) {
        return kHistoryCannotOpen;
    }
    const bool written = WriteHistoryHeader(file, header) == kHistoryDone &&
                         file.WriteAll(record.data(), static_cast<DWORD>(record.size()));
    if (!file.Close() || !written || !MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary);
        return kHistoryWriteFailed;
    }
    return kHistoryDone;
}

// Appends to a file that has a header. The header's length never changes: only its fixed
// part is rewritten, so the strings stay byte for byte as they were.
//
// The record goes where the header says the records end, not at the end of the file: an
// append that was cut off between its record and its header (the process killed there)
// leaves bytes that no header counts, and they are overwritten and cut off here. A header
// that counts more bytes than the file holds (a record that never reached the disk) gets
// the new record at the end of the file, where a reader finds it in sequence.
int AppendToHistoryFile(FileHandle& file, DWORD oldSize, const BYTE flags[3], DWORD unixTime,
                        const CString& text) {
    HistoryHeader header;
    if (const int result = ReadHistoryHeader(file, header); result != kHistoryDone) {
        return result;
    }
    const std::optional<DWORD> headerEnd = file.Position();
    if (!headerEnd) {
        return kHistoryShort;
    }
    const DWORD recordsEnd = static_cast<DWORD>(
        std::min<std::uint64_t>(std::uint64_t{*headerEnd} + header.totalSize, oldSize));
    const auto oldFixed = EncodeFixedHistoryHeader(header);
    header.recordCount += 1;
    header.newestId += 1;
    const std::vector<BYTE> record =
        EncodeHistoryRecord(BuildHistoryRecord(header.newestId, flags, unixTime, text));
    header.totalSize += static_cast<DWORD>(record.size());
    const auto newFixed = EncodeFixedHistoryHeader(header);
    const DWORD newSize = recordsEnd + static_cast<DWORD>(record.size());

    const bool recordWritten = file.Seek(recordsEnd) &&
                               file.WriteAll(record.data(), static_cast<DWORD>(record.size())) &&
                               (newSize >= oldSize || file.TruncateAt(newSize));
    if (recordWritten && file.Seek(0) && file.WriteAll(newFixed.data(), kHistoryFixedHeaderSize)) {
        return kHistoryDone;
    }
    // Put the file back as it was: the old header (a failed write may have changed part
    // of it) and the old end of its records.
    if (recordWritten && file.Seek(0)) {
        file.WriteAll(oldFixed.data(), kHistoryFixedHeaderSize);
    }
    file.TruncateAt(recordsEnd);
    return kHistoryWriteFailed;
}

}  // namespace

int ReadHistoryHeader(FileHandle& file, HistoryHeader& header) {
    std::vector<BYTE> bytes(kHistoryFixedHeaderSize);
    if (!file.Seek(0) || !file.ReadExact(bytes.data(), kHistoryFixedHeaderSize)) {
        return kHistoryShort;
    }
    if (bytes[3] != kHistoryVersion) {
        header.version = bytes[3];
        return kHistoryBadVersion;
    }
    if (!ReadHeaderString(file, bytes) || !ReadHeaderString(file, bytes)) {
        return kHistoryShort;
    }
    return DecodeHistoryHeader(bytes, header).result;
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
                   ? CreateHistoryFile(path, contact, flags, unixTime, text)
                   : kHistoryCannotOpen;
    }
    const std::optional<DWORD> size = file.Size();
    if (!size) {
        return kHistoryShort;
    }
    if (*size == 0) {
        file.Close();
        return CreateHistoryFile(path, contact, flags, unixTime, text);
    }
    return AppendToHistoryFile(file, *size, flags, unixTime, text);
}

int ReadHistoryBytes(const HistoryContact& contact, HistoryBytes& history) {
    const CString path = GetHistoryPath(contact.key);
    FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
    if (path.IsEmpty() || !file.IsOpen()) {
        return kHistoryCannotOpen;
    }
    std::optional<std::vector<BYTE>> bytes = file.ReadAll();
    if (!bytes) {
        return kHistoryShort;
    }
    HistoryHeader header;
    const HeaderDecoding decoded = DecodeHistoryHeader(*bytes, header);
    if (decoded.result != kHistoryDone) {
        return decoded.result;
    }
    history.file = std::move(*bytes);
    history.recordsStart = decoded.size;
    history.recordCount = header.recordCount;
    return kHistoryDone;
}

int LoadHistory(const HistoryContact& contact, std::vector<CTLVCol>& records) {
    HistoryBytes history;
    const int result = ReadHistoryBytes(contact, history);
    if (result == kHistoryDone) {
        DecodeHistoryRecords(history.file, history.recordsStart, history.recordCount, records);
    }
    return result;
}
