/*
 * Replays the stored TLV and GIF seed inputs through their fuzz targets; the GIF run needs the
 * TestDevice fixture.
 */
#include <gtest/gtest.h>

#include "FuzzCorpus.h"
#include "FuzzTargets.h"
#include "TestDevice.h"

namespace {

TEST(FuzzCorpus, TlvUnpackSeedsStayClean) {
    RunFuzzCorpus("tlv", FuzzTlvUnpack);
}

class GifFuzzCorpus : public TestDevice {};

TEST_F(GifFuzzCorpus, LoadGifSeedsStayClean) {
    RunFuzzCorpus("gif", FuzzLoadGif);
}

}  // namespace
