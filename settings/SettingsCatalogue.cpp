/*
 * Maps each client setting to an element of the client section. A reader copies the section out of
 * the settings collection, looks up the key and turns its bytes into a typed value or a fixed
 * fallback. A writer puts new bytes into a copy of the section, stores that copy back and saves
 * the file. One-byte settings share ReadByteSetting and WriteByteSetting. Text is kept as UTF-8
 * with no terminator, the update time as four packed bytes, and fonts as a two-byte height
 * followed by the face. Every writer goes through SaveSettings and returns its result.
 */
#include "SettingsCatalogue.h"

#include <optional>
#include <vector>

#include "CBuffer.h"
#include "CTLVCol.h"
#include "SettingsFile.h"
#include "SettingsSections.h"

namespace {

constexpr char16_t kDefaultLanguage[] = u"English";
// Bytes of the packed height at the front of a font element; an element shorter than this reads as
// the system font.
constexpr std::size_t kFontHeightSize = 2;

// The data of the setting `key`, or nullopt when it is not stored.
std::optional<std::vector<BYTE>> ReadSetting(WORD key) {
    // The section is unpacked from the collection anew on every read, so each lookup decodes the
    // whole client section.
    const CTLVCol section = GetSettingsSection(kClientSection);
    const CTLV* element = section.GetTLV(key);
    if (element == nullptr) {
        return std::nullopt;
    }
    const BYTE* data = element->GetData();
    // The bytes are copied out because `element` points into the local `section`, which is gone
    // when the function returns.
    return std::vector<BYTE>(data, data + element->GetDataLength());
}

int WriteSetting(WORD key, const std::vector<BYTE>& data) {
    // Read, change, put back: the new element replaces the one of the same key or is appended, and
    // every other key of the section is kept.
    CTLVCol section = GetSettingsSection(kClientSection);
    section.Put(CTLV(key, static_cast<WORD>(data.size()), data.data()));
    PutSettingsSection(kClientSection, section);
    return SaveSettings();
}

unsigned ReadByteSetting(WORD key, unsigned fallback) {
    const auto data = ReadSetting(key);
    // An element with no data falls back too; otherwise the first byte comes back as is, so a
    // stored 7 reads as 7 whatever range the setting has.
    return data && !data->empty() ? data->front() : fallback;
}

int WriteByteSetting(WORD key, int value) {
    // Only the low byte survives: 258 is stored as 2, and -1 as 255.
    return WriteSetting(key, {static_cast<BYTE>(value & 0xFF)});
}

// UTF-8 of `text`, cut at a character boundary to what `limit` bytes hold.
std::vector<BYTE> EncodeText(const CString& text, std::size_t limit) {
    // The first call, given no buffer, measures the full encoding; the buffer gets that length
    // capped at `limit`, and the second call writes into it and reports how much it wrote, which
    // becomes the final size.
    std::vector<BYTE> bytes(std::min<std::size_t>(
        static_cast<std::size_t>(CString::EncodeUTF8(text, nullptr, 0)), limit));
    bytes.resize(static_cast<std::size_t>(CString::EncodeUTF8(
        text, reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()))));
    return bytes;
}

CString DecodeText(const BYTE* bytes, std::size_t length) {
    CString text;
    // No terminator is stored, so the length alone bounds the conversion.
    text.ImportUTF8(reinterpret_cast<const char*>(bytes), static_cast<int>(length));
    return text;
}

FontDescription ReadFontSetting(WORD key) {
    const auto data = ReadSetting(key);
    if (!data || data->size() < kFontHeightSize) {
        return SystemFontDescription();
    }
    // Unpacking 16 bits and casting to int16_t brings back negative heights: stored 0xFFF4 gives
    // -12.
    const auto height = static_cast<std::int16_t>(CBuffer::Unpack16(data->data()));
    return FontDescription{
        height, DecodeText(data->data() + kFontHeightSize, data->size() - kFontHeightSize)};
}

int WriteFontSetting(WORD key, const FontDescription& font) {
    std::vector<BYTE> data(kFontHeightSize);
    CBuffer::Pack16(data.data(), static_cast<WORD>(font.height));
    // The face gets the element limit minus the height, so height and face together always fit in
    // one element.
    const std::vector<BYTE> face = EncodeText(font.face, CTLV::kMaxDataLength - kFontHeightSize);
    data.insert(data.end(), face.begin(), face.end());
    return WriteSetting(key, data);
}

}  // namespace

// Each pair below reads and writes one key; the fallback applies only when the key is absent or
// holds no data.
unsigned ReadSmileyMode() {
    return ReadByteSetting(kSmileyModeKey, 1);
}
int WriteSmileyMode(int value) {
    return WriteByteSetting(kSmileyModeKey, value);
}
unsigned ReadHideOffline() {
    return ReadByteSetting(kHideOfflineKey, 0);
}
int WriteHideOffline(int value) {
    return WriteByteSetting(kHideOfflineKey, value);
}
unsigned ReadShowGroups() {
    return ReadByteSetting(kShowGroupsKey, 1);
}
int WriteShowGroups(int value) {
    return WriteByteSetting(kShowGroupsKey, value);
}
unsigned ReadSaveHistory() {
    return ReadByteSetting(kSaveHistoryKey, 1);
}
int WriteSaveHistory(int value) {
    return WriteByteSetting(kSaveHistoryKey, value);
}
unsigned ReadSaveUnlistedHistory() {
    return ReadByteSetting(kSaveUnlistedHistoryKey, 1);
}
int WriteSaveUnlistedHistory(int value) {
    return WriteByteSetting(kSaveUnlistedHistoryKey, value);
}
unsigned ReadPlaySound() {
    return ReadByteSetting(kPlaySoundKey, 1);
}
int WritePlaySound(int value) {
    return WriteByteSetting(kPlaySoundKey, value);
}
unsigned ReadSendMode() {
    return ReadByteSetting(kSendModeKey, 0);
}
int WriteSendMode(int value) {
    return WriteByteSetting(kSendModeKey, value);
}
unsigned ReadShowDeliveryMarks() {
    return ReadByteSetting(kShowDeliveryMarksKey, 0);
}
int WriteShowDeliveryMarks(int value) {
    return WriteByteSetting(kShowDeliveryMarksKey, value);
}
unsigned ReadMarkWaitingConversations() {
    return ReadByteSetting(kMarkWaitingConversationsKey, 0);
}
int WriteMarkWaitingConversations(int value) {
    return WriteByteSetting(kMarkWaitingConversationsKey, value);
}
unsigned ReadSendTyping() {
    return ReadByteSetting(kSendTypingKey, 1);
}
int WriteSendTyping(int value) {
    return WriteByteSetting(kSendTypingKey, value);
}
unsigned ReadShowMessageTimes() {
    return ReadByteSetting(kShowMessageTimesKey, 0);
}
int WriteShowMessageTimes(int value) {
    return WriteByteSetting(kShowMessageTimesKey, value);
}

CString ReadLanguage() {
    const auto data = ReadSetting(kLanguageKey);
    // Only a missing element gives the default; a stored empty name comes back empty.
    return data ? DecodeText(data->data(), data->size()) : CString(kDefaultLanguage);
}

int WriteLanguage(CString language) {
    // The whole element limit goes to the name, since nothing precedes it.
    return WriteSetting(kLanguageKey, EncodeText(language, CTLV::kMaxDataLength));
}

CTime ReadLastUpdateCheck() {
    const auto data = ReadSetting(kLastUpdateCheckKey);
    // Fewer than four bytes read as time 0, the same as no element; bytes past the fourth are
    // ignored.
    return data && data->size() >= 4 ? CTime(CBuffer::Unpack32(data->data())) : CTime(0);
}

int WriteLastUpdateCheck(CTime time) {
    std::vector<BYTE> data(4);
    // Only 32 bits of the Unix time are kept, packed with the helper the reader unpacks with.
    CBuffer::Pack32(data.data(), time.GetUnixTime());
    return WriteSetting(kLastUpdateCheckKey, data);
}

// Both fonts share one layout and differ only in key.
FontDescription ReadContactListFont() {
    return ReadFontSetting(kContactListFontKey);
}
int WriteContactListFont(const FontDescription& font) {
    return WriteFontSetting(kContactListFontKey, font);
}
FontDescription ReadChatFont() {
    return ReadFontSetting(kChatFontKey);
}
int WriteChatFont(const FontDescription& font) {
    return WriteFontSetting(kChatFontKey, font);
}
