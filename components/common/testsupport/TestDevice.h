// A fresh device root for one test: a new host folder holding the program folder and its
// "History" and "Languages" folders, removed again at the end. Fault injection is reset
// on both ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win32/types.h"

class TestDevice : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host path of a device path.
    std::filesystem::path Host(const std::u16string& devicePath) const;
    // Whole content of a device file; empty when it is missing.
    std::vector<BYTE> ReadDeviceFile(const std::u16string& devicePath) const;
    void WriteDeviceFile(const std::u16string& devicePath, const std::vector<BYTE>& bytes) const;
    // Copies the shipped language files into the program folder.
    void InstallLanguages() const;

    std::filesystem::path root_;
};
