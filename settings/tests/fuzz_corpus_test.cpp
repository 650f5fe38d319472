/*
 * Runs each seed of the "settings" fuzz corpus through FuzzLoadSettings on SettingsTestDevice.
 */
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"
#include "SettingsTestDevice.h"

namespace {

class FuzzCorpusTest : public SettingsTestDevice {};

TEST_F(FuzzCorpusTest, LoadSettingsSeedsStayClean) {
    RunFuzzCorpus("settings", FuzzLoadSettings);
}

}  // namespace
