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
    }
    void TearDown() override {
        GetSettingsCollection().clear();
        TestDevice::TearDown();
    }
};
