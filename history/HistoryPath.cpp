#include "HistoryPath.h"

#include <string_view>

#include "ProgramFolder.h"

namespace {

constexpr std::u16string_view kReserved = u"\\/:*?\"<>|%";

bool NeedsEscape(char16_t ch) {
    return ch < 0x20 || ch == 0x7F || (ch >= 0xD800 && ch <= 0xDFFF) ||
           kReserved.find(ch) != std::u16string_view::npos;
}

}  // namespace

CString EscapeHistoryKey(const CString& key) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    CString escaped;
    for (const char16_t ch : key.Str()) {
        if (!NeedsEscape(ch)) {
            escaped += ch;
            continue;
        }
        escaped += u'%';
        for (int shift = 12; shift >= 0; shift -= 4) {
            escaped += kHex[(ch >> shift) & 0xF];
        }
    }
    return escaped;
}

CString GetHistoryPath(const CString& contactKey) {
    const CString folder = GetProgramFolder();
    if (folder.IsEmpty()) {
        return CString();
    }
    return folder + u"History\\1_" + EscapeHistoryKey(contactKey) + u".hlg";
}
