#include "ContactFields.h"

#include <algorithm>

namespace protocol {

namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxMessageLength = 4000;

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

bool IsValidUin(std::u16string_view uin) {
    return uin.size() >= 5 && uin.size() <= 10 &&
           std::all_of(uin.begin(), uin.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::optional<std::u16string> CleanName(std::u16string_view name) {
    std::u16string clean(name);
    std::replace_if(clean.begin(), clean.end(), IsControl, u' ');
    const auto first = clean.find_first_not_of(u' ');
    if (first == std::u16string::npos) {
        return std::nullopt;
    }
    clean = clean.substr(first, clean.find_last_not_of(u' ') - first + 1);
    if (clean.size() > kMaxNameLength) {
        clean.resize(kMaxNameLength);
    }
    return clean;
}

std::u16string CleanMessage(std::u16string_view text) {
    std::u16string clean(text.substr(0, kMaxMessageLength));
    clean.erase(std::remove_if(clean.begin(), clean.end(),
                               [](char16_t c) {
                                   return IsControl(c) && c != u'\n' && c != u'\r' && c != u'\t';
                               }),
                clean.end());
    return clean;
}

}  // namespace protocol
