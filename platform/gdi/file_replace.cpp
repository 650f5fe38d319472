/*
 * Writes the bytes to a uniquely named temporary file beside the target, then renames it over the
 * target, and removes the temporary on any failure after it exists. The test hook can fail Create
 * before the temporary is made, Write by stopping after half the bytes, or Rename before renaming.
 */
#include "gdi/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace platform::gdi {
namespace {

bool Fails(const ReplaceFault& fails, ReplaceStep step) {
    return fails && fails(step);
}

bool WriteAll(int descriptor, std::span<const std::uint8_t> bytes, bool stopHalfway) {
    const std::size_t end = stopHalfway ? bytes.size() / 2 : bytes.size();
    std::size_t done = 0;
    // A short write carries on from where it stopped and an interrupted one is retried, while zero
    // or an error ends in failure.
    while (done < end) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, end - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    // A forced stop reports failure even though its half was written.
    return !stopHalfway;
}

}  // namespace

bool ReplaceFileWith(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     const ReplaceFault& fails) {
    std::string fresh = file.string() + ".new-XXXXXX";
    if (Fails(fails, ReplaceStep::Create)) {
        return false;
    }
    const int descriptor = ::mkostemp(fresh.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool written = WriteAll(descriptor, bytes, Fails(fails, ReplaceStep::Write));
    // The descriptor is closed whatever the write's outcome, and a failed close also counts as
    // failure.
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || Fails(fails, ReplaceStep::Rename) ||
        std::rename(fresh.c_str(), file.c_str()) != 0) {
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::gdi
