// The lstr* string calls and the code-page conversions (UTF-8; the ANSI code page is
// taken as UTF-8 too, since the host has no other).
#include <algorithm>
#include <string>
#include <string_view>

#include "kernel/case_fold.h"
#include "kernel/win32_errors.h"
#include "platform/utf.h"
#include "win32/kernel.h"

namespace {

using platform::kernel::Fail;

// CP_ACP is accepted next to CP_UTF8, and both convert as UTF-8; every other code page fails with
// ERROR_INVALID_PARAMETER.
bool IsSupportedCodePage(UINT codePage) {
    return codePage == CP_UTF8 || codePage == CP_ACP;
}

// The shared shape of both conversions: a length of -1 means "up to and including the
// terminating zero", a destination size of 0 asks for the size needed.
template <class In, class Out, class Convert>
int ConvertText(UINT codePage, const In* source, int sourceLength, Out* target, int targetLength,
                Convert convert) {
    // A zero length, a length below -1, a negative destination size, or a positive size with no
    // destination are all refused, and the call returns 0.
    if (!IsSupportedCodePage(codePage) || !source || sourceLength == 0 || sourceLength < -1 ||
        targetLength < 0 || (targetLength > 0 && !target)) {
        Fail(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminating zero is counted into the input, so it is converted too and counted
    // in the result: "ab" gives 3.
    const std::basic_string_view<In> input =
        sourceLength == -1
            ? std::basic_string_view<In>(source, std::char_traits<In>::length(source) + 1)
            : std::basic_string_view<In>(source, static_cast<std::size_t>(sourceLength));
    const auto output = convert(input);
    const int needed = static_cast<int>(output.size());
    if (targetLength == 0) {
        return needed;
    }
    // A buffer that is too small gets nothing, not a cut-off prefix.
    if (targetLength < needed) {
        Fail(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(output.begin(), output.end(), target);
    return needed;
}

// Folds any comparison result to -1, 0 or 1, since compare may return values such as 5.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

int lstrlenW(LPCWSTR lpString) {
    // A null string has length 0.
    return lpString ? static_cast<int>(std::char_traits<char16_t>::length(lpString)) : 0;
}

LPWSTR lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2) {
    if (!lpString1 || !lpString2) {
        return nullptr;
    }
    // Copies length + 1 units, so the terminator comes along; the destination must have room for
    // it.
    std::copy_n(lpString2, lstrlenW(lpString2) + 1, lpString1);
    return lpString1;
}

int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
    // Null pointers compare as empty strings, so null and u"" are equal.
    return Sign(std::u16string_view(lpString1 ? lpString1 : u"")
                    .compare(std::u16string_view(lpString2 ? lpString2 : u"")));
}

int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
    // Nulls are treated as empty here too; CompareNoCase gives the result.
    return platform::kernel::CompareNoCase(lpString1 ? lpString1 : u"",
                                           lpString2 ? lpString2 : u"");
}

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    return ConvertText(CodePage, lpMultiByteStr, cbMultiByte, lpWideCharStr, cchWideChar,
                       [](std::string_view text) { return platform::ToUtf16(text); });
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR, LPBOOL lpUsedDefaultChar) {
    if (lpUsedDefaultChar) {
        *lpUsedDefaultChar = FALSE;  // UTF-8 can hold every character
    }
    return ConvertText(CodePage, lpWideCharStr, cchWideChar, lpMultiByteStr, cbMultiByte,
                       [](std::u16string_view text) { return platform::ToUtf8(text); });
}
