// A fresh device root with an empty settings collection, for tests that read or write
// settings.
#pragma once

#include "SettingsFile.h"
#include "TestDevice.h"

class SettingsTestDevice : public TestDevice {
  protected:
    void SetUp() override {
        TestDevice::SetUp();
        GetSettingsCollection().clear();
        LoadSettings();  // finds no file, as on a first start: nothing is kept off limits
    }
    void TearDown() override {
        GetSettingsCollection().clear();
        TestDevice::TearDown();
    }
};
