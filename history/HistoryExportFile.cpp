/*
 * Turns a history file path into an export file name, and checks for, makes and writes files in
 * the export folder. The other calls take that name and join it to kExportFolder through
 * ExportPath.
 */
#include "HistoryExportFile.h"

#include <span>

#include "SafeFileReplace.h"
#include "win32/kernel.h"

namespace {

constexpr std::u16string_view kHistoryPrefix = u"1_";
constexpr std::u16string_view kHistoryExtension = u".hlg";

CString ExportPath(const CString& name) {
    return CString(kExportFolder) + u"\\" + name;
}

}  // namespace

CString ExportFileName(const CString& historyPath, HistoryExportFormat format) {
    std::u16string_view name = historyPath.Str();
    name.remove_prefix(name.find_last_of(u'\\') + 1);  // npos + 1 keeps it whole
    if (name.starts_with(kHistoryPrefix)) {
        name.remove_prefix(kHistoryPrefix.size());
    }
    if (name.ends_with(kHistoryExtension)) {
        name.remove_suffix(kHistoryExtension.size());
    }
    // For example, "\\X\\1_123456.hlg" is cut to "1_123456.hlg", then to "123456", giving "History
    // 123456.txt", or ".html" for Html.
    return CString(u"History ") + CString(name) +
           (format == HistoryExportFormat::Html ? u".html" : u".txt");
}

bool MakeExportFolder() {
    // The result of CreateDirectoryW is not checked, since it also fails when the folder already
    // exists; the attributes decide instead.
    CreateDirectoryW(kExportFolder, nullptr);
    const DWORD attributes = GetFileAttributesW(kExportFolder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ExportFileExists(const CString& name) {
    // Any attributes count, so a folder of that name also reads as existing.
    return GetFileAttributesW(ExportPath(name)) != INVALID_FILE_ATTRIBUTES;
}

bool WriteExportFile(const CString& name, std::string_view bytes) {
    const std::span<const BYTE> content(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    return ReplaceFileSafely(ExportPath(name), {content}) == FileReplaceResult::Done;
}
