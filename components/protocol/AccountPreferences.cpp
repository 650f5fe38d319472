/*
 * Converts the protocol's stored preferences between a typed element collection and
 * StoredPreferences. Reading starts from the defaults and replaces each field only when its
 * element is present and passes its own check, so one damaged element never spoils the others.
 * Writing emits all eight elements in type order, with text as UTF-8 and flags as single bytes of
 * 0 or 1.
 */
#include "AccountPreferences.h"

#include <string>

#include "AutomaticAnswers.h"
#include "ContactFields.h"
#include "oscar/sign_on.h"
#include "platform/host_port.h"
#include "platform/utf.h"

namespace protocol {

namespace {

constexpr WORD kUinType = 1;
constexpr WORD kNicknameType = 2;
constexpr WORD kConnectStatusType = 3;
constexpr WORD kServerType = 4;
constexpr WORD kRememberPasswordType = 5;
constexpr WORD kEndedConnectedType = 6;
constexpr WORD kAwayTextType = 7;
constexpr WORD kAskAwayTextType = 8;

std::u16string TextOf(const CTLVCol& preferences, WORD type) {
    const CTLV* tlv = preferences.GetTLV(type);
    // A missing element, or one without data, reads as the empty string, which each caller then
    // checks like any other text.
    if (!tlv || !tlv->GetData()) {
        return {};
    }
    return platform::ToUtf16(
        std::string_view(reinterpret_cast<const char*>(tlv->GetData()), tlv->GetDataLength()));
}

std::optional<bool> FlagOf(const CTLVCol& preferences, WORD type) {
    const CTLV* tlv = preferences.GetTLV(type);
    const BYTE* data = tlv ? tlv->GetData() : nullptr;
    // Only exactly one byte holding 0 or 1 counts. A two-byte element or a value of 2 gives
    // nullopt, so the caller keeps its default.
    if (!data || tlv->GetDataLength() != 1 || data[0] > 1) {
        return std::nullopt;
    }
    return data[0] == 1;
}

CTLV TextElement(WORD type, const std::u16string& text) {
    const std::string bytes = platform::ToUtf8(text);
    return CTLV(type, static_cast<WORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

ContactStatus ConnectStatusOf(const CTLVCol& preferences) {
    const CTLV* tlv = preferences.GetTLV(kConnectStatusType);
    const BYTE* data = tlv ? tlv->GetData() : nullptr;
    if (data && tlv->GetDataLength() == 1) {
        const BYTE value = data[0];
        for (const ContactStatus status : kAllContactStatuses) {
            // Offline is never accepted, so a stored Offline byte, an unknown byte or a wrong
            // length all read back as Online.
            if (static_cast<BYTE>(status) == value && status != ContactStatus::Offline) {
                return status;
            }
        }
    }
    return ContactStatus::Online;
}

}  // namespace

Account DefaultAccount() {
    return {u"100200300", u"Me", u"", false};
}

bool IsValidServer(std::u16string_view server) {
    return server.empty() ||
           platform::inet::ParseHostPort(platform::ToUtf8(server), oscar::kDefaultPort).has_value();
}

StoredPreferences ReadPreferences(const CTLVCol& preferences) {
    StoredPreferences stored;
    stored.account = DefaultAccount();
    // An invalid UIN leaves the default account's UIN in place.
    if (const auto uin = TextOf(preferences, kUinType); IsValidUin(uin)) {
        stored.account.uin = uin;
    }
    if (const auto nickname = CleanName(TextOf(preferences, kNicknameType))) {
        stored.account.nickname = *nickname;
    }
    if (const auto server = TextOf(preferences, kServerType); IsValidServer(server)) {
        stored.account.server = server;
    }
    // Flags that are absent or malformed fall back to false.
    stored.account.rememberPassword = FlagOf(preferences, kRememberPasswordType).value_or(false);
    stored.connectStatus = ConnectStatusOf(preferences);
    stored.endedConnected = FlagOf(preferences, kEndedConnectedType).value_or(false);
    stored.awayText = CleanAwayText(TextOf(preferences, kAwayTextType));
    stored.askAwayText = FlagOf(preferences, kAskAwayTextType).value_or(false);
    return stored;
}

CTLVCol WritePreferences(const StoredPreferences& stored) {
    CTLVCol preferences;
    preferences.push_back(TextElement(kUinType, stored.account.uin));
    preferences.push_back(TextElement(kNicknameType, stored.account.nickname));
    // Offline is written as its raw byte here, but ConnectStatusOf reads it back as Online.
    preferences.push_back(CTLV(kConnectStatusType, static_cast<BYTE>(stored.connectStatus)));
    preferences.push_back(TextElement(kServerType, stored.account.server));
    preferences.push_back(
        CTLV(kRememberPasswordType, static_cast<BYTE>(stored.account.rememberPassword ? 1 : 0)));
    preferences.push_back(
        CTLV(kEndedConnectedType, static_cast<BYTE>(stored.endedConnected ? 1 : 0)));
    preferences.push_back(TextElement(kAwayTextType, stored.awayText));
    preferences.push_back(CTLV(kAskAwayTextType, static_cast<BYTE>(stored.askAwayText ? 1 : 0)));
    return preferences;
}

}  // namespace protocol
