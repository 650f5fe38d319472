#include "SetFileAside.h"

#include <string>

#include "win32/kernel.h"

namespace {

constexpr char16_t kSetAsideSuffix[] = u".bad";
constexpr int kSetAsideNames = 9;

}  // namespace

std::optional<CString> SetFileAside(const CString& path) {
    for (int number = 1; number <= kSetAsideNames; ++number) {
        CString name = path + kSetAsideSuffix;
        if (number > 1) {
            const std::string digits = std::to_string(number);
            name += CString(std::u16string(digits.begin(), digits.end()));
        }
        if (MoveFileW(path, name)) {
            return name;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
