/*
 * Converts the account and the connect status to and from TLV preference elements. The reads start
 * from defaults and take each element only when it passes its check, so one bad element leaves the
 * others as they are. WritePreferences always writes all three elements.
 */
#include "account_preferences.h"

#include <string>

#include "contact_fields.h"
#include "platform/utf.h"

namespace protocol {

namespace {

constexpr WORD kUinType = 1;
constexpr WORD kNicknameType = 2;
constexpr WORD kConnectStatusType = 3;

// A missing element or one without data gives an empty string, which the checks in ReadAccount
// turn down, keeping the default.
std::u16string TextOf(const CTLVCol& preferences, WORD type) {
    const CTLV* tlv = preferences.GetTLV(type);
    if (!tlv || !tlv->GetData()) {
        return {};
    }
    return platform::ToUtf16(
        std::string_view(reinterpret_cast<const char*>(tlv->GetData()), tlv->GetDataLength()));
}

CTLV TextElement(WORD type, const std::u16string& text) {
    const std::string bytes = platform::ToUtf8(text);
    // The element length is the UTF-8 byte count, not the number of UTF-16 characters.
    return CTLV(type, static_cast<WORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
}

}  // namespace

Account DefaultAccount() {
    return {u"100200300", u"Me"};
}

Account ReadAccount(const CTLVCol& preferences) {
    Account account = DefaultAccount();
    // A UIN that IsValidUin turns down keeps the default one.
    if (const auto uin = TextOf(preferences, kUinType); IsValidUin(uin)) {
        account.uin = uin;
    }
    if (const auto nickname = CleanName(TextOf(preferences, kNicknameType))) {
        account.nickname = *nickname;
    }
    return account;
}

ContactStatus ReadConnectStatus(const CTLVCol& preferences) {
    const CTLV* tlv = preferences.GetTLV(kConnectStatusType);
    const BYTE* data = tlv ? tlv->GetData() : nullptr;
    // Only a one-byte element counts, and its byte must match a status in kAllContactStatuses
    // other than Offline; anything else gives Online.
    if (data && tlv->GetDataLength() == 1) {
        const BYTE value = data[0];
        for (const ContactStatus status : kAllContactStatuses) {
            if (static_cast<BYTE>(status) == value && status != ContactStatus::Offline) {
                return status;
            }
        }
    }
    return ContactStatus::Online;
}

CTLVCol WritePreferences(const Account& account, ContactStatus connectStatus) {
    CTLVCol preferences;
    preferences.push_back(TextElement(kUinType, account.uin));
    preferences.push_back(TextElement(kNicknameType, account.nickname));
    preferences.push_back(CTLV(kConnectStatusType, static_cast<BYTE>(connectStatus)));
    return preferences;
}

}  // namespace protocol
