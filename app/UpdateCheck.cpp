/*
 * Asks the update server over HTTP for the newest build number: opens the Internet session,
 * connection and request in turn, sends a GET with a User-Agent naming this build and the platform
 * version, and reads the first available bytes of the body only on a 200 status. The leading
 * number of those bytes is compared with kBuildNumber, and any positive number records the check
 * time. Every handle opened is closed in reverse order, whichever step fails.
 */
#include "UpdateCheck.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "CLocalizationManager.h"
#include "CTime.h"
#include "SettingsCatalogue.h"
#include "StringIds.h"
#include "win32/windows.h"

namespace nuv {

namespace {

constexpr char16_t kAgentName[] = u"NUV for PDA";
constexpr char16_t kUpdatePath[] = u"/newpda_ppc.php";
constexpr DWORD kRequestFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTH |
                                INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
constexpr DWORD_PTR kConnectContext = 1234;
constexpr DWORD_PTR kRequestContext = 4321;
// The number sits at the start of the answer; a larger claim is not worth the memory.
constexpr DWORD kMaxAnswerBytes = 64 * 1024;
constexpr DWORD kHttpOk = 200;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::u16string PlatformUserAgentHeader() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(&version)) {
        // A failed version query reports platform 0.0 rather than leaving the fields unset.
        version.dwMajorVersion = 0;
        version.dwMinorVersion = 0;
    }
    return UpdateUserAgentHeader(version.dwMajorVersion, version.dwMinorVersion);
}

// Only a plain success carries the build number: the body of an error page or a redirect
// says nothing about the newest build, and must not count as a check.
bool AnsweredOk(HINTERNET request) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    return HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                          nullptr) &&
           status == kHttpOk;
}

// The body's first bytes, as the server reported them available; empty on failure.
bool ReadAnswer(HINTERNET request, std::vector<char>& answer) {
    DWORD available = 0;
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
        return false;
    }
    // Only one read is made, of at most what was reported available and never more than 64 KiB;
    // bytes beyond that are not read.
    answer.resize(std::min(available, kMaxAnswerBytes));
    DWORD read = 0;
    if (!InternetReadFile(request, answer.data(), static_cast<DWORD>(answer.size()), &read)) {
        return false;
    }
    // Shrinks to the bytes actually read; zero bytes parse to 0, so nothing is recorded.
    answer.resize(read);
    return true;
}

void ActOnAnswer(HWND mainWindow, int build) {
    // With build 1020, an answer of 1021 shows the box and 1020 does not; both are then recorded
    // as a check.
    if (build > kBuildNumber) {
        MessageBoxW(mainWindow, CLocalizationManager::GetString(kNewerVersionText),
                    CLocalizationManager::GetString(kNewerVersionCaption),
                    MB_OK | MB_ICONEXCLAMATION);
    }
    // Zero or negative, such as a body without leading digits, leaves the last check time alone,
    // so the timer can start again on a later login today.
    if (build > 0) {
        WriteLastUpdateCheck(CTime::GetCurrentTime());
    }
}

}  // namespace

int ParseBuildNumber(const char* bytes, std::size_t size) {
    std::size_t at = 0;
    while (at < size && IsBlank(bytes[at])) {
        ++at;
    }
    bool negative = false;
    if (at < size && (bytes[at] == '+' || bytes[at] == '-')) {
        negative = bytes[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < size && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        // Capped at each digit, so the long long never overflows: "  1021\r\n" skips two blanks,
        // reads 1, 10, 102, 1021 and stops at the carriage return.
        value = std::min<long long>(value * 10 + (bytes[at] - '0'), INT_MAX);
    }
    // A minus sign gives at most -INT_MAX, which fits an int.
    return static_cast<int>(negative ? -value : value);
}

std::u16string UpdateUserAgentHeader(DWORD majorVersion, DWORD minorVersion) {
    const std::string header =
        "User-Agent: Mozilla/4.0 (compatible; nuvpdappc" + std::to_string(kBuildNumber) +
        "; Windows CE " + std::to_string(majorVersion) + "." + std::to_string(minorVersion) + ")";
    return std::u16string(header.begin(), header.end());  // ASCII only
}

void RunUpdateCheck(HWND mainWindow) {
    HINTERNET root = InternetOpenW(kAgentName, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!root) {
        return;
    }
    HINTERNET connection = InternetConnectW(root, kUpdateHost, INTERNET_DEFAULT_HTTP_PORT, nullptr,
                                            nullptr, INTERNET_SERVICE_HTTP, 0, kConnectContext);
    if (!connection) {
        InternetCloseHandle(root);
        return;
    }
    HINTERNET request = HttpOpenRequestW(connection, nullptr, kUpdatePath, nullptr, nullptr,
                                         nullptr, kRequestFlags, kRequestContext);
    if (!request) {
        InternetCloseHandle(connection);
        InternetCloseHandle(root);
        return;
    }
    const std::u16string header = PlatformUserAgentHeader();
    std::vector<char> answer;
    // The header length is given in characters, the count the wide call expects.
    if (HttpSendRequestW(request, header.c_str(), static_cast<DWORD>(header.size()), nullptr, 0) &&
        AnsweredOk(request) && ReadAnswer(request, answer)) {
        ActOnAnswer(mainWindow, ParseBuildNumber(answer.data(), answer.size()));
    }
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(root);
}

}  // namespace nuv
