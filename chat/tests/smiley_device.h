// A fresh device root with the smiley pictures of the device image installed and the
// smiley mode chosen by the test; the table is released at the end.
#pragma once

#include <filesystem>

#include "SettingsCatalogue.h"
#include "SettingsTestDevice.h"
#include "SmileyTable.h"

namespace nuv::test {

inline constexpr char16_t kProgramFolder[] = u"\\Program Files\\NUV\\";

class SmileyDevice : public SettingsTestDevice {
  protected:
    void SetUp() override {
        SettingsTestDevice::SetUp();
        std::filesystem::copy(std::filesystem::path(NUV_DEVICE_IMAGE) / "Program Files" / "NUV" /
                                  "Smilies",
                              Host(u"\\Program Files\\NUV\\Smilies"),
                              std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        GetSmileyTable().Release();
        SettingsTestDevice::TearDown();
    }

    void LoadSmileys(unsigned mode) {
        WriteSmileyMode(static_cast<int>(mode));
        ASSERT_EQ(LoadSmileyTable(), 1);
    }
};

}  // namespace nuv::test
