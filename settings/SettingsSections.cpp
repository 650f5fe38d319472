/*
 * Stores the top-level sections as elements of the settings collection, each element's data being
 * a nested collection serialised whole. Getting a section unpacks a copy; putting one serialises
 * it and replaces or appends the element. The protocol preferences section is a two-byte count
 * followed by one nested element per protocol id. PutProtocolPreferences rebuilds that section and
 * saves the file, while PutSettingsSection leaves saving to its caller.
 */
#include "SettingsSections.h"

#include <vector>

#include "CBuffer.h"
#include "SettingsFile.h"

namespace {

constexpr std::size_t kEntryCountSize = 2;

// Puts `data` into the element of `type` of `collection`, in place or appended.
bool PutElement(CTLVCol& collection, WORD type, const std::vector<BYTE>& data) {
    // Checked before the cast below, which would otherwise cut the length to 16 bits.
    if (data.size() > CTLV::kMaxDataLength) {
        return false;
    }
    collection.Put(CTLV(type, static_cast<WORD>(data.size()), data.data()));
    return true;
}

CTLVCol Unpacked(const CTLV& element, std::size_t skip) {
    CTLVCol result;
    // An element shorter than `skip` gives an empty collection rather than a read before its data.
    if (element.GetDataLength() >= skip) {
        result.Unpack(element.GetData() + skip, static_cast<DWORD>(element.GetDataLength() - skip));
    }
    return result;
}

}  // namespace

CTLVCol GetSettingsSection(WORD type) {
    const CTLV* element = GetSettingsCollection().GetTLV(type);
    return element != nullptr ? Unpacked(*element, 0) : CTLVCol();
}

bool PutSettingsSection(WORD type, const CTLVCol& section) {
    return PutElement(GetSettingsCollection(), type, section.Serialize());
}

CTLVCol GetProtocolPreferences(WORD protocolId) {
    const CTLV* section = GetSettingsCollection().GetTLV(kProtocolPreferencesSection);
    if (section == nullptr) {
        return CTLVCol();
    }
    const CTLVCol entries = Unpacked(*section, kEntryCountSize);
    const CTLV* entry = entries.GetTLV(protocolId);
    return entry != nullptr ? Unpacked(*entry, 0) : CTLVCol();
}

bool PutProtocolPreferences(WORD protocolId, const CTLVCol& prefs) {
    const CTLV* section = GetSettingsCollection().GetTLV(kProtocolPreferencesSection);
    WORD count = 0;
    CTLVCol entries;
    // A section too short to hold its count is treated as absent and rebuilt from empty.
    if (section != nullptr && section->GetDataLength() >= kEntryCountSize) {
        count = CBuffer::Unpack16(section->GetData());
        entries = Unpacked(*section, kEntryCountSize);
    }
    // Looked up before the put, so the count grows only for a protocol id not yet stored;
    // replacing an entry leaves it as is.
    const bool isNew = entries.GetTLV(protocolId) == nullptr;
    if (!PutElement(entries, protocolId, prefs.Serialize())) {
        return false;
    }
    if (isNew) {
        ++count;
    }
    std::vector<BYTE> data(kEntryCountSize);
    CBuffer::Pack16(data.data(), count);
    entries.AppendTo(data);
    // When the rebuilt section is too large, the collection keeps the old section and its old
    // count.
    if (!PutElement(GetSettingsCollection(), kProtocolPreferencesSection, data)) {
        return false;
    }
    SaveSettings();
    return true;
}
