#include "gdi/copy_memo.h"

#include <sys/xattr.h>

#include <array>

#include "gdi/file_state.h"

namespace platform::gdi {
namespace {

constexpr char kAttribute[] = "user.nuv.copy-of";
constexpr std::size_t kMaxMemo = 4096;

// The memo: the original's path, then the state of the file and of the original, a line each.
std::string MemoOf(const std::filesystem::path& file, const std::string& original) {
    return original + '\n' + FileStateOf(file) + '\n' + FileStateOf(original);
}

}  // namespace

std::optional<std::string> RememberedOriginal(const std::filesystem::path& file) {
    std::array<char, kMaxMemo> value{};
    const ssize_t length = ::getxattr(file.c_str(), kAttribute, value.data(), value.size());
    if (length <= 0) {
        return std::nullopt;
    }
    const std::string memo(value.data(), static_cast<std::size_t>(length));
    const std::string original = memo.substr(0, memo.find('\n'));
    if (original.empty() || memo != MemoOf(file, original)) {
        return std::nullopt;
    }
    return original;
}

void RememberCopy(const std::filesystem::path& file, const std::string& original) {
    const std::string memo = MemoOf(file, original);
    // Not kept (no such attributes, or the file is not the user's to mark): the next run
    // compares the bytes again.
    ::setxattr(file.c_str(), kAttribute, memo.data(), memo.size(), 0);
}

}  // namespace platform::gdi
