#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"

namespace {

TEST(FuzzCorpus, TlvUnpackSeedsStayClean) {
    RunFuzzCorpus("tlv", FuzzTlvUnpack);
}

}  // namespace
