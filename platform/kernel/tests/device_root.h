// A fresh, empty device root per test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/device_paths.h"

class DeviceRootTest : public ::testing::Test {
  protected:
    // Each test gets its own folder in the system temp directory, named with a random number, and
    // makes it the device root before the test body runs.
    void SetUp() override {
        std::random_device random;
        root_ = std::filesystem::temp_directory_path() /
                ("nuv-kernel-test-" + std::to_string(random()));
        platform::device::SetRoot(root_);
    }
    // The error code keeps remove_all from throwing when the root was never created.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& HostRoot() const { return root_; }

    // Creates missing parent folders, then writes the bytes as given in binary mode, replacing any
    // earlier content.
    void WriteHostFile(const std::filesystem::path& relative, const std::string& content) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << content;
    }

    // A missing file reads as an empty string, because the size error makes the buffer zero bytes
    // long.
    std::string ReadHostFile(const std::filesystem::path& relative) const {
        std::error_code error;
        const auto size = std::filesystem::file_size(root_ / relative, error);
        std::string content(error ? 0 : size, '\0');
        std::ifstream(root_ / relative, std::ios::binary)
            .read(content.data(), static_cast<std::streamsize>(content.size()));
        return content;
    }

  private:
    std::filesystem::path root_;
};
