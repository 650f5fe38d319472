/*
 * Runs the "oscar" fuzz corpus through FuzzOscarStream as an ordinary test.
 */
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"

namespace {

TEST(OscarFuzzCorpusTest, StreamSeedsStayClean) {
    RunFuzzCorpus("oscar", FuzzOscarStream);
}

}  // namespace
