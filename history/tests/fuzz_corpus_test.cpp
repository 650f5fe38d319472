/*
 * Runs the history load fuzz target over the "history" seed corpus on the simulated device.
 */
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"
#include "TestDevice.h"

namespace {

class FuzzCorpusTest : public TestDevice {};

TEST_F(FuzzCorpusTest, LoadHistorySeedsStayClean) {
    RunFuzzCorpus("history", FuzzLoadHistory);
}

}  // namespace
