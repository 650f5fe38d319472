/*
 * Encodes and decodes the history file layout: the fixed header with its two length-prefixed
 * strings, and records made of a marker, a 4-byte length and a collection. Each length is compared
 * with the bytes that remain before it is used, so decoding never reads past the span it is given.
 * HistoryRecordDecoder feeds a streaming walk over a shared block and appends one collection per
 * record as the bytes arrive.
 */
#include "HistoryFormat.h"

#include <algorithm>

#include "CBuffer.h"

namespace {

constexpr WORD kRecordMarker = 1;
constexpr std::size_t kStringLengthSize = 2;

void AppendHeaderString(std::vector<BYTE>& out, const CString& text) {
    char buffer[kHistoryHeaderTextLimit + 1] = {};
    // The zero-filled buffer keeps a zero after the at most 43 encoded bytes, and the +1 writes it
    // too; "Bob" gives the prefix 00 04, then B, o, b and 0.
    const int length = CString::EncodeUTF8(text, buffer, kHistoryHeaderTextLimit) + 1;
    BYTE prefix[kStringLengthSize];
    CBuffer::Pack16(prefix, static_cast<WORD>(length));
    out.insert(out.end(), prefix, prefix + kStringLengthSize);
    out.insert(out.end(), buffer, buffer + length);
}

// Reads one length-prefixed string at `pos`; false when the bytes end inside it.
bool DecodeHeaderString(std::span<const BYTE> bytes, std::size_t& pos, CString& text) {
    if (bytes.size() - pos < kStringLengthSize) {
        return false;
    }
    const std::size_t length = CBuffer::Unpack16(bytes.data() + pos);
    pos += kStringLengthSize;
    // Comparing with the bytes left, not pos + length, keeps a large length from wrapping; `pos`
    // must not exceed the size.
    if (bytes.size() - pos < length) {
        return false;
    }
    text.ImportUTF8(reinterpret_cast<const char*>(bytes.data() + pos), static_cast<int>(length));
    pos += length;
    return true;
}

}  // namespace

std::array<BYTE, kHistoryFixedHeaderSize> EncodeFixedHistoryHeader(const HistoryHeader& header) {
    std::array<BYTE, kHistoryFixedHeaderSize> out{};
    std::copy(header.magic.begin(), header.magic.end(), out.begin());
    out[3] = header.version;
    CBuffer::Pack32(&out[4], header.totalSize);
    out[8] = header.reserved8;
    CBuffer::Pack32(&out[9], header.reserved9);
    CBuffer::Pack32(&out[13], header.reserved13);
    out[17] = header.reserved17;
    CBuffer::Pack32(&out[18], header.reserved18);
    CBuffer::Pack32(&out[22], header.reserved22);
    CBuffer::Pack32(&out[26], header.reserved26);
    CBuffer::Pack32(&out[30], header.reserved30);
    CBuffer::Pack32(&out[34], header.recordCount);
    CBuffer::Pack32(&out[38], header.newestId);
    CBuffer::Pack16(&out[42], header.reserved42);
    return out;
}

std::vector<BYTE> EncodeHistoryHeader(const HistoryHeader& header) {
    const auto fixed = EncodeFixedHistoryHeader(header);
    std::vector<BYTE> out(fixed.begin(), fixed.end());
    AppendHeaderString(out, header.contactKey);
    AppendHeaderString(out, header.displayName);
    return out;
}

std::size_t HistoryHeaderSizeSoFar(std::span<const BYTE> bytes) {
    // Starts at the end of the first length field. For example, a key field of 4 and a name field
    // of 6 give 46, then 46 + 4 + 2 = 52 for the second length field, then 58 once both lengths
    // are readable.
    std::size_t size = kHistoryFixedHeaderSize + kStringLengthSize;
    for (int field = 0; field < 2; ++field) {
        if (bytes.size() < size) {
            return size;
        }
        size += CBuffer::Unpack16(bytes.data() + size - kStringLengthSize);
        if (field == 0) {
            size += kStringLengthSize;
        }
    }
    return size;
}

HeaderDecoding DecodeHistoryHeader(std::span<const BYTE> bytes, HistoryHeader& header) {
    if (bytes.size() < kHistoryFixedHeaderSize) {
        return {kHistoryShort, 0};
    }
    const BYTE* in = bytes.data();
    header.version = in[3];
    // The version is checked first, so a bad version leaves every other field of `header` as it
    // was.
    if (header.version != kHistoryVersion) {
        return {kHistoryBadVersion, 0};
    }
    std::copy(in, in + 3, header.magic.begin());
    header.totalSize = CBuffer::Unpack32(in + 4);
    header.reserved8 = in[8];
    header.reserved9 = CBuffer::Unpack32(in + 9);
    header.reserved13 = CBuffer::Unpack32(in + 13);
    header.reserved17 = in[17];
    header.reserved18 = CBuffer::Unpack32(in + 18);
    header.reserved22 = CBuffer::Unpack32(in + 22);
    header.reserved26 = CBuffer::Unpack32(in + 26);
    header.reserved30 = CBuffer::Unpack32(in + 30);
    header.recordCount = CBuffer::Unpack32(in + 34);
    header.newestId = CBuffer::Unpack32(in + 38);
    header.reserved42 = CBuffer::Unpack16(in + 42);
    std::size_t pos = kHistoryFixedHeaderSize;
    if (!DecodeHeaderString(bytes, pos, header.contactKey) ||
        !DecodeHeaderString(bytes, pos, header.displayName)) {
        return {kHistoryShort, 0};
    }
    return {kHistoryDone, pos};
}

CTLVCol BuildHistoryRecord(DWORD id, const BYTE flags[3], DWORD unixTime, const CString& text) {
    // Room for the longest encoding (three bytes for a UTF-16 unit), encoded once.
    std::vector<char> utf8(std::min<std::size_t>(
        std::size_t{3} * static_cast<std::size_t>(text.GetLength()), CTLV::kMaxDataLength));
    const int length = CString::EncodeUTF8(text, utf8.data(), static_cast<int>(utf8.size()));
    CTLVCol record;
    record.push_back(CTLV(kHistoryRecordId, id));
    record.push_back(CTLV(kHistoryTime, unixTime));
    record.push_back(CTLV(kHistoryFlags, WORD{3}, flags));
    record.push_back(
        CTLV(kHistoryText, static_cast<WORD>(length), reinterpret_cast<const BYTE*>(utf8.data())));
    return record;
}

std::vector<BYTE> EncodeHistoryRecord(const CTLVCol& record) {
    std::vector<BYTE> out(kHistoryRecordPrefixSize);
    CBuffer::Pack16(out.data(), kRecordMarker);
    // The length counts only the collection, not the 6-byte prefix already in `out`.
    CBuffer::Pack32(out.data() + 2, record.GetDataLength());
    record.AppendTo(out);
    return out;
}

WholeHistoryRecords FindWholeHistoryRecords(std::span<const BYTE> file, std::size_t start) {
    WholeHistoryRecords found;
    std::size_t pos = std::min(start, file.size());
    while (file.size() - pos >= kHistoryRecordPrefixSize) {
        const DWORD length = CBuffer::Unpack32(file.data() + pos + 2);
        const std::size_t collection = pos + kHistoryRecordPrefixSize;
        // A record whose collection runs past the file ends the scan; it and anything after it are
        // not counted.
        if (file.size() - collection < length) {
            break;
        }
        CTLVCol record;
        record.Unpack(file.data() + collection, length);
        const CTLV* id = record.GetTLV(kHistoryRecordId);
        // A record without a 4-byte id is still counted but does not raise newestId.
        if (id != nullptr && id->GetDataLength() == 4) {
            found.newestId = std::max(found.newestId, CBuffer::Unpack32(id->GetData()));
        }
        ++found.count;
        pos = collection + length;
    }
    // The count is relative to the clamped start: from 60, records of 6 + 20 and 6 + 10 bytes give
    // 42.
    found.bytes = pos - std::min(start, file.size());
    return found;
}

std::size_t HistoryRecordsToRead(std::span<const BYTE> file, DWORD count) {
    // Each record takes at least its 6-byte prefix, so a 600-byte file bounds a header count of
    // 1,000,000 to 100.
    return std::min<std::size_t>(count, file.size() / kHistoryRecordPrefixSize);
}

HistoryRecordDecoder::HistoryRecordDecoder(const SharedBytes& file, std::size_t start, DWORD count,
                                           std::vector<CTLVCol>& records)
    : copies_(file), walk_({file.Data(), file.Size()}, start, count), records_(records) {
    // The reserve adds to what `records` already holds, since the decoder appends.
    records_.reserve(records_.size() + HistoryRecordsToRead({file.Data(), file.Size()}, count));
}

void HistoryRecordDecoder::Arrived(std::size_t arrived) {
    const BYTE* file = copies_.Block().Data();
    walk_.Step(arrived, [this, file](std::span<const BYTE> collection) {
        // A damaged record still gets a default collection, so each record keeps one entry in
        // `records`. A whole one is built from its offset in the block, so its longer elements
        // refer to the block.
        if (collection.empty()) {
            records_.emplace_back();
        } else {
            records_.emplace_back(copies_, static_cast<std::size_t>(collection.data() - file),
                                  static_cast<DWORD>(collection.size()));
        }
    });
}
