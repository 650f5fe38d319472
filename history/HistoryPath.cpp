/*
 * Builds the path of a contact's history by escaping the key one UTF-16 unit at a time, so no key
 * character can act as a separator, wildcard or escape. It also checks whether the History folder
 * exists. Both functions start from the program folder and give an empty path or false when that
 * folder is unknown.
 */
#include "HistoryPath.h"

#include <string>
#include <string_view>

#include "ProgramFolder.h"
#include "win32/kernel.h"

namespace {

constexpr std::u16string_view kReserved = u"\\/:*?\"<>|%";
constexpr std::u16string_view kFolder = u"History";
constexpr std::u16string_view kPrefix = u"\\1_";
constexpr std::u16string_view kExtension = u".hlg";
// The most characters one key character is written as: % and four hex digits.
constexpr std::size_t kMaxEscapedLength = 5;

bool NeedsEscape(char16_t ch) {
    // Surrogates are escaped one unit at a time, so a character outside the BMP becomes two
    // escapes.
    return ch < 0x20 || ch == 0x7F || (ch >= 0xD800 && ch <= 0xDFFF) ||
           kReserved.find(ch) != std::u16string_view::npos;
}

void AppendEscaped(std::u16string& out, std::u16string_view key) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    for (const char16_t ch : key) {
        if (!NeedsEscape(ch)) {
            out += ch;
            continue;
        }
        out += u'%';
        // The four nibbles go from the high one down: '%' (0x25) becomes %0025, a tab becomes
        // %0009.
        for (int shift = 12; shift >= 0; shift -= 4) {
            out += kHex[(ch >> shift) & 0xF];
        }
    }
}

}  // namespace

CString EscapeHistoryKey(const CString& key) {
    std::u16string escaped;
    AppendEscaped(escaped, key.Str());
    return CString(std::move(escaped));
}

CString GetHistoryPath(const CString& contactKey) {
    const CString& folder = GetProgramFolder();
    if (folder.IsEmpty()) {
        return CString();
    }
    // Built in one piece: the path is asked for every received message.
    std::u16string path;
    path.reserve(folder.Str().size() + kFolder.size() + kPrefix.size() +
                 contactKey.Str().size() * kMaxEscapedLength + kExtension.size());
    path += folder.Str();
    path += kFolder;
    path += kPrefix;
    AppendEscaped(path, contactKey.Str());
    path += kExtension;
    return CString(std::move(path));
}

bool HistoryFolderExists() {
    const CString& folder = GetProgramFolder();
    if (folder.IsEmpty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(folder + CString(std::u16string(kFolder)));
    // A plain file named History gives false as well as a missing one.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
