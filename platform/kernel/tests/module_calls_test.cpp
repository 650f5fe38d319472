/*
 * Tests the module, resource, debug-output, code-page, string and local-memory calls of the Win32
 * layer. The program's module reports the executable's device path and holds a resource module.
 * Further resource modules can be registered and then searched with FindResourceW by numeric names
 * or by names that ignore case. Debug output is kept only while capturing is switched on. String
 * comparisons are checked against a table and against NoCaseKey sort keys, and conversions are
 * checked for size queries, small buffers and malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/no_case_key.h"
#include "platform/resources.h"
#include "platform/testing/trace_capture.h"
#include "win32/kernel.h"

namespace {

TEST(ModuleTest, FileNameIsTheProgramsDevicePath) {
    WCHAR buffer[255] = {};
    // 26 is the length of the path without its terminating zero.
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 255);
    EXPECT_EQ(std::u16string(buffer), u"\\Program Files\\NUV\\nuv.exe");
    EXPECT_EQ(length, 26u);

    // An 8-character buffer gets 7 characters and a zero. The call returns the buffer size 8 and
    // sets ERROR_INSUFFICIENT_BUFFER.
    WCHAR small[8];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 8), 8u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), u"\\Progra");
}

TEST(ModuleTest, HandleOfTheProgramHoldsItsResources) {
    HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    // Module names are compared without case, so NUV.EXE finds the program's module.
    EXPECT_EQ(GetModuleHandleW(u"NUV.EXE"), program);
    EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_NE(platform::FindResourceModule(program), nullptr);
}

TEST(ResourceTest, CustomDataIsFoundByTypeAndName) {
    platform::ResourceModule module;
    // Names of the form "#n" stand for numeric ids, so MAKEINTRESOURCEW(7) under RT_RCDATA, which
    // is type 10, finds the "#10"/"#7" entry.
    module.custom[u"#10"][u"#7"] = {1, 2, 3};
    module.custom[u"WAVE"][u"CHIME"] = {9};
    HINSTANCE instance = platform::RegisterResourceModule(module);
    ASSERT_EQ(platform::FindResourceModule(instance)->custom.size(), 2u);

    HRSRC numeric = FindResourceW(instance, MAKEINTRESOURCEW(7), RT_RCDATA);
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(SizeofResource(instance, numeric), 3u);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, numeric)));
    // bytes[2] is the third byte of {1, 2, 3}.
    EXPECT_EQ(bytes[2], 3);

    HRSRC named = FindResourceW(instance, u"chime", u"wave");  // names ignore case
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(SizeofResource(instance, named), 1u);

    // A missing name in a known type and an unknown type give different errors.
    EXPECT_EQ(FindResourceW(instance, MAKEINTRESOURCEW(8), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceW(instance, u"chime", u"MIDI"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    // Only handles returned by RegisterResourceModule are recognized; the module's own address is
    // not.
    EXPECT_EQ(platform::FindResourceModule(reinterpret_cast<HINSTANCE>(&module)), nullptr);
}

TEST(TraceTest, DebugOutputIsCapturedOnlyWhenAsked) {
    platform::trace::SetCapture(false);
    OutputDebugStringW(u"not kept\n");
    platform::trace::SetCapture(true);
    OutputDebugStringW(u"CPEH::OnLogin\n");
    // The character goes in as UTF-16 and is captured as the UTF-8 bytes C3 84.
    OutputDebugStringW(u"\u00C4rger\n");
    // A null string is accepted and adds nothing to the capture.
    OutputDebugStringW(nullptr);
    platform::trace::SetCapture(false);
    EXPECT_EQ(platform::trace::TakeCaptured(),
              (std::vector<std::string>{"CPEH::OnLogin\n", "\xC3\x84rger\n"}));
    // TakeCaptured empties the capture, so a second call returns nothing.
    EXPECT_TRUE(platform::trace::TakeCaptured().empty());
}

TEST(CodePageTest, Utf8RoundTripWithSizeQueries) {
    const char* utf8 = "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80";  // "Grüß 😀"
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    EXPECT_EQ(wide, 8);  // 5 + a surrogate pair + the terminating zero
    std::u16string text(static_cast<std::size_t>(wide), u'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), wide), wide);
    EXPECT_EQ(text, std::u16string(u"Gr\u00FC\u00DF \U0001F600") + u'\0');

    // CP_ACP converts as UTF-8 here: the bytes that come back equal the UTF-8 input.
    const int narrow =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string back(static_cast<std::size_t>(narrow), '\0');
    EXPECT_EQ(
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, back.data(), narrow, nullptr, nullptr),
        narrow);
    EXPECT_STREQ(back.c_str(), utf8);

    char tooSmall[3];
    // Three bytes cannot hold the text, so the call returns 0 rather than a partial count.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, tooSmall, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // Code page 1251 is refused, even for a size query.
    EXPECT_EQ(MultiByteToWideChar(1251, 0, utf8, -1, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePageTest, MalformedInputBecomesReplacementCharacters) {
    // The lead byte C3 followed by "b", and the byte FF, each become one U+FFFD, so four bytes
    // give four UTF-16 units.
    const char bad[] = {'a', '\xC3', 'b', '\xFF'};
    WCHAR out[8];
    ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, bad, 4, out, 8), 4);
    EXPECT_EQ(std::u16string(out, 4), u"a\uFFFDb\uFFFD");
    // An unpaired high surrogate becomes U+FFFD, which is the three bytes EF BF BD; with the "x"
    // that makes four bytes.
    const WCHAR lone[] = {u'x', 0xD800};
    char narrow[8];
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 2, narrow, 8, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(narrow, 4), "x\xEF\xBF\xBD");
}

// One table row: two strings and the sign expected from lstrcmpW (exact) and from lstrcmpiW
// (noCase).
struct CompareCase {
    const char16_t* a;
    const char16_t* b;
    int exact;
    int noCase;
};

class StringCompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(StringCompareTest, SignsAsExpected) {
    EXPECT_EQ(lstrcmpW(GetParam().a, GetParam().b), GetParam().exact);
    EXPECT_EQ(lstrcmpiW(GetParam().a, GetParam().b), GetParam().noCase);
    // Their sort keys compare as plain strings exactly as lstrcmpiW compares the texts.
    const std::u16string a = platform::NoCaseKey(GetParam().a ? GetParam().a : u"");
    const std::u16string b = platform::NoCaseKey(GetParam().b ? GetParam().b : u"");
    // The compare result is folded to -1, 0 or 1 to match the table's signs.
    EXPECT_EQ(a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0, GetParam().noCase);
}

// "Zed" sorts before "alpha" exactly, because "Z" is below "a" as a code unit, but after it
// without case. A nullptr compares as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, StringCompareTest,
    ::testing::Values(CompareCase{u"abc", u"abc", 0, 0}, CompareCase{u"ABC", u"abc", -1, 0},
                      CompareCase{u"ab", u"abc", -1, -1}, CompareCase{u"b", u"A", 1, 1},
                      CompareCase{u"\u041F\u0420\u0418", u"\u043F\u0440\u0438", -1, 0},
                      CompareCase{u"\u00C4", u"\u00E4", -1, 0}, CompareCase{u"", nullptr, 0, 0},
                      CompareCase{u"Zed", u"alpha", -1, 1},
                      CompareCase{u"\u0100x", u"\u0101Y", -1, -1},
                      // lstrcmpiW stops at a zero, and so does the key.
                      CompareCase{u"ab\0z", u"AB\0a", 1, 0}));

TEST(StringTest, LengthCopyAndLocalMemory) {
    // LPTR memory comes zeroed, so the last character is zero before anything is written.
    auto* buffer = static_cast<WCHAR*>(LocalAlloc(LPTR, 16 * sizeof(WCHAR)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer[15], u'\0');
    EXPECT_EQ(lstrcpyW(buffer, u"NUV"), buffer);
    EXPECT_EQ(lstrlenW(buffer), 3);
    EXPECT_EQ(lstrlenW(nullptr), 0);
    // LocalFree returns null when it succeeds.
    EXPECT_EQ(LocalFree(buffer), nullptr);
    EXPECT_EQ(LocalAlloc(0x0002, 8), nullptr);  // movable memory is not offered
}

}  // namespace
