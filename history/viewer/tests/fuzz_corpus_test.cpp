/*
 * Runs the seeds of the "history" fuzz corpus through the history-showing fuzz target on a test
 * device.
 */
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"
#include "TestDevice.h"

namespace {

class FuzzCorpusTest : public TestDevice {};

TEST_F(FuzzCorpusTest, ShowHistorySeedsStayClean) {
    RunFuzzCorpus("history", FuzzShowHistory);
}

}  // namespace
