/*
 * Gives each test its own temporary host folder as the device root and creates the program's
 * History and Languages folders in it. It maps backslash device paths onto host paths below that
 * root for reading and writing files.
 */
#include "TestDevice.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/device_paths.h"
#include "platform/testing/file_faults.h"

namespace fs = std::filesystem;

void TestDevice::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "nuv-device-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so `pattern` then names the new folder; on
    // failure the assertion ends SetUp early.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    platform::device::SetRoot(root_);
    fs::create_directories(Host(u"\\Program Files\\NUV\\History"));
    fs::create_directories(Host(u"\\Program Files\\NUV\\Languages"));
    platform::file_faults::Reset();
}

void TestDevice::TearDown() {
    platform::file_faults::Reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing during teardown.
    fs::remove_all(root_, ignored);
}

fs::path TestDevice::Host(const std::u16string& devicePath) const {
    fs::path host = root_;
    std::u16string part;
    // The appended backslash flushes the last part, and empty parts are skipped. Leading, doubled
    // and trailing backslashes therefore add nothing, and a device path with separators at both
    // ends and a doubled one between A and B maps to root/A/B.
    for (const char16_t ch : devicePath + u"\\") {
        if (ch != u'\\') {
            part += ch;
        } else if (!part.empty()) {
            host /= fs::path(part);
            part.clear();
        }
    }
    return host;
}

std::vector<BYTE> TestDevice::ReadDeviceFile(const std::u16string& devicePath) const {
    std::ifstream in(Host(devicePath), std::ios::binary);
    // A missing file leaves the stream failed, so the result is an empty vector.
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TestDevice::WriteDeviceFile(const std::u16string& devicePath,
                                 const std::vector<BYTE>& bytes) const {
    std::ofstream out(Host(devicePath), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void TestDevice::InstallLanguages() const {
    for (const auto& entry : fs::directory_iterator(NUV_LANGUAGE_SOURCE_DIR)) {
        fs::copy_file(entry.path(),
                      Host(u"\\Program Files\\NUV\\Languages") / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
}
