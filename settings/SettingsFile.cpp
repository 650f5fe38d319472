#include "SettingsFile.h"

#include <array>

#include "FileHandle.h"
#include "ProgramFolder.h"

namespace {

constexpr char16_t kSettingsFileName[] = u"nuv_pda.nuv";
constexpr char16_t kTemporarySuffix[] = u".tmp";

int WriteSettingsFile(const CString& path, const CTLVCol& settings) {
    FileHandle file = FileHandle::Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (!file.IsOpen()) {
        return kSettingsCannotOpen;
    }
    const std::vector<BYTE> header = BuildSettingsHeader(settings);
    const std::vector<BYTE> body = settings.Serialize();
    const bool written = file.WriteAll(header.data(), static_cast<DWORD>(header.size())) &&
                         file.WriteAll(body.data(), static_cast<DWORD>(body.size())) &&
                         FlushFileBuffers(file.Get());
    return file.Close() && written ? kSettingsDone : kSettingsShort;
}

}  // namespace

CTLVCol& GetSettingsCollection() {
    static CTLVCol settings;
    return settings;
}

CString GetSettingsPath() {
    const CString folder = GetProgramFolder();
    return folder.IsEmpty() ? CString() : folder + kSettingsFileName;
}

int LoadSettings() {
    const CString path = GetSettingsPath();
    FileHandle file = FileHandle::Open(path, GENERIC_READ, OPEN_EXISTING);
    if (path.IsEmpty() || !file.IsOpen()) {
        return kSettingsCannotOpen;
    }
    std::array<BYTE, kSettingsPrefixSize> prefix{};
    const std::optional<DWORD> fileSize = file.Size();
    if (!fileSize || !file.ReadExact(prefix.data(), kSettingsPrefixSize)) {
        return kSettingsShort;
    }
    // Checked against the file's size first, so a damaged length allocates nothing.
    const DWORD bodyLength = SettingsBodyLength(prefix);
    if (bodyLength > *fileSize - kSettingsPrefixSize) {
        return kSettingsShort;
    }
    std::vector<BYTE> body(bodyLength);
    if (!file.ReadExact(body.data(), bodyLength)) {
        return kSettingsShort;
    }
    CTLVCol loaded;
    const SettingsResult result = ParseSettingsBody(body, loaded);
    if (result == kSettingsDone) {
        GetSettingsCollection() = std::move(loaded);
    }
    return result;
}

int SaveSettings() {
    const CString path = GetSettingsPath();
    if (path.IsEmpty()) {
        return kSettingsCannotOpen;
    }
    const CString temporary = path + kTemporarySuffix;
    const int written = WriteSettingsFile(temporary, GetSettingsCollection());
    if (written != kSettingsDone) {
        DeleteFileW(temporary);
        return written;
    }
    if (!MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary);
        return kSettingsCannotOpen;
    }
    return kSettingsDone;
}
