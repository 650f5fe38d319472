/*
 * Reads language tables from .lng files in the program's Languages folder. ParseLanguageFile
 * splits UTF-8 text into id=text lines, ListLanguageFiles lists the names without their extension,
 * and LoadLanguageFile reads one file. A missing folder, file or read gives an empty result rather
 * than an error.
 */
#include "LanguageFile.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "FileHandle.h"
#include "ProgramFolder.h"
#include "win32/kernel.h"

namespace {

constexpr char16_t kExtension[] = u".lng";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text with its escapes replaced; most texts have none and are decoded in place.
CString Unescaped(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) {
        return CString::FromUTF8(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return CString::FromUTF8(out);
}

std::optional<UINT> ParseId(std::string_view digits) {
    UINT id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // The whole key must be digits that fit a UINT: "12 " or "-3" gives no id and the line is
    // skipped.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

LanguageTable ParseLanguageFile(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    LanguageTable table;
    while (!bytes.empty()) {
        // The last line may lack a newline, and the remaining text is then consumed whole.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t equals = line.find('=');
        // A comment line is skipped even if it holds '='. Text after the first '=' may contain
        // further '=' signs.
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        if (const std::optional<UINT> id = ParseId(line.substr(0, equals))) {
            table.Set(*id, Unescaped(line.substr(equals + 1)));
        }
    }
    return table;
}

CString GetLanguageFolder() {
    const CString programFolder = GetProgramFolder();
    return programFolder.IsEmpty() ? CString() : programFolder + u"Languages\\";
}

std::vector<CString> ListLanguageFiles() {
    std::vector<CString> names;
    const CString folder = GetLanguageFolder();
    WIN32_FIND_DATAW found{};
    HANDLE search = folder.IsEmpty() ? INVALID_HANDLE_VALUE
                                     : FindFirstFileW(folder + u"*" + kExtension, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    const int extensionLength = static_cast<int>(std::char_traits<char16_t>::length(kExtension));
    do {
        const CString file(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            file.GetLength() > extensionLength) {
            names.push_back(file.SubString(0, file.GetLength() - extensionLength));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Sorted by the raw text, so the order does not depend on the search order.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Str() < b.Str(); });
    return names;
}

LanguageTable LoadLanguageFile(const CString& name) {
    const CString folder = GetLanguageFolder();
    if (folder.IsEmpty()) {
        return {};
    }
    FileHandle file = FileHandle::Open(folder + name + kExtension, GENERIC_READ, OPEN_EXISTING);
    if (!file.IsOpen()) {
        return {};
    }
    const std::optional<std::vector<BYTE>> bytes = file.ReadAll();
    if (!bytes) {
        return {};
    }
    return ParseLanguageFile(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}
