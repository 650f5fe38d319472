/*
 * Builds and parses the 58-byte header that precedes the serialised collection in the settings
 * file. BuildSettingsHeader writes the magic, the version, a little-endian body length, and the
 * name and block fields, each behind a two-byte length. On load, the 9-byte prefix yields the body
 * length through SettingsBodyLength. ParseSettingsBody then follows the two length fields in that
 * body to the collection and unpacks it.
 */
#include "SettingsFileFormat.h"

#include <algorithm>

#include "CBuffer.h"

namespace {

constexpr BYTE kMagic[] = {'N', 'U', 'V', 'S'};
constexpr BYTE kVersion = 1;
constexpr BYTE kName[] = {'N', 'U', 'V', '_', 'P', 'D', 'A'};
// Any fixed 20 bytes serve; readers skip the block.
constexpr BYTE kFixedBlock[] = {'N', 'U', 'V', ' ', 's', 'e', 't', 't', 'i', 'n',
                                'g', 's', ' ', 'f', 'i', 'l', 'e', ' ', 'v', '1'};
// Bytes of the header after the length field: 16 zero, 2 + name, 2 + block, 2 count.
constexpr DWORD kHeaderBodySize = kSettingsHeaderSize - kSettingsPrefixSize;
// The fields listed must add up to the header size, so resizing the name or block fails to compile
// instead of shifting the collection.
static_assert(kHeaderBodySize == 16 + 2 + sizeof kName + 2 + sizeof kFixedBlock + 2);

// Body offsets of the two length fields; the collection follows the count field.
constexpr std::size_t kNameLengthOffset = 16;
constexpr std::size_t kCountFieldSize = 2;

}  // namespace

std::vector<BYTE> BuildSettingsHeader(const CTLVCol& settings) {
    std::vector<BYTE> header(kSettingsHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), header.begin());
    header[4] = kVersion;
    // Counted from after the length field, so it covers the rest of the header and the collection:
    // a 100-byte collection gives 149.
    const DWORD length = kHeaderBodySize + settings.GetDataLength();
    for (int i = 0; i < 4; ++i) {
        // Little-endian, unlike the fields that follow: byte i takes bits 8i to 8i+7.
        header[5 + i] = static_cast<BYTE>(length >> (8 * i));
    }
    BYTE* field = header.data() + kSettingsPrefixSize + kNameLengthOffset;
    CBuffer::Pack16(field, sizeof kName);
    field = std::copy(std::begin(kName), std::end(kName), field + 2);
    CBuffer::Pack16(field, sizeof kFixedBlock);
    field = std::copy(std::begin(kFixedBlock), std::end(kFixedBlock), field + 2);
    // Only the low byte of the count is kept, so 300 elements store 0x2C; the parser skips this
    // field and never reads it.
    field[0] = 0;
    field[1] = static_cast<BYTE>(settings.size() & 0xFF);
    return header;
}

DWORD SettingsBodyLength(std::span<const BYTE, kSettingsPrefixSize> prefix) {
    return static_cast<DWORD>(prefix[5]) | (static_cast<DWORD>(prefix[6]) << 8) |
           (static_cast<DWORD>(prefix[7]) << 16) | (static_cast<DWORD>(prefix[8]) << 24);
}

SettingsResult ParseSettingsBody(std::span<const BYTE> body, CTLVCol& settings) {
    // Each check keeps the next field inside the body before its length is trusted.
    if (body.size() < kNameLengthOffset + 2) {
        return kSettingsShort;
    }
    const std::size_t nameLength = CBuffer::Unpack16(body.data() + kNameLengthOffset);
    const std::size_t blockLengthOffset = kNameLengthOffset + 2 + nameLength;
    if (body.size() < blockLengthOffset + 2) {
        return kSettingsShort;
    }
    const std::size_t blockLength = CBuffer::Unpack16(body.data() + blockLengthOffset);
    // With the header as built, this is 16 + 2 + 7 + 2 + 20 + 2 = 49 bytes into the body.
    const std::size_t start = blockLengthOffset + 2 + blockLength + kCountFieldSize;
    if (start > body.size()) {
        return kSettingsShort;
    }
    // The collection is cleared first, so it ends holding only what the body holds.
    settings.clear();
    settings.Unpack(body.data() + start, static_cast<DWORD>(body.size() - start));
    return kSettingsDone;
}
