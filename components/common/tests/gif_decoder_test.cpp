/*
 * Tests DecodeGif by building GIF bytes from GifSpec descriptions with BuildGif and comparing the
 * decoded frames, delays, play counts and failures. Picture renders each decoded canvas as
 * letters, so a composition case can state its expected frames as text. Frame, WithDisposal,
 * WithTransparent and Checker assemble the frame specs these cases use. Damaged inputs are made by
 * editing or truncating one good two-frame file, and the last test shows that GifLimits bounds are
 * inclusive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GifBuilder.h"
#include "GifDecoder.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kClear = 0;  // a transparent pixel as decoded
constexpr std::uint32_t kOpaque = 0xFF000000;

// Palette index 0 red, 1 green, 2 blue, 3 unused (made transparent where a test says so).
const std::vector<std::uint32_t> kPalette{kRed, kGreen, kBlue, 0xFFFFFF};

// SolidFrame fills width x height with one palette index; this function then places that frame at
// (left, top) on the canvas.
GifFrameSpec Frame(int left, int top, int width, int height, std::uint8_t index) {
    GifFrameSpec frame = SolidFrame(width, height, index);
    frame.left = left;
    frame.top = top;
    return frame;
}

// Decoded pixels as a string of letters, one row per line: R, G, B, W, '.' transparent.
std::string Picture(const GifAnimation& animation, std::size_t frame) {
    // Pixels are row-major at y * width + x, widened to size_t before the multiply. kClear is the
    // whole value 0, so a transparent pixel must carry no colour either. Any value other than
    // these five shows as '?', so a wrong decode fails visibly in the compared text.
    std::string text;
    for (int y = 0; y < animation.height; ++y) {
        for (int x = 0; x < animation.width; ++x) {
            const std::uint32_t pixel =
                animation.frames[frame].pixels[static_cast<std::size_t>(y) * animation.width + x];
            text += pixel == kClear                 ? '.'
                    : pixel == (kOpaque | kRed)     ? 'R'
                    : pixel == (kOpaque | kGreen)   ? 'G'
                    : pixel == (kOpaque | kBlue)    ? 'B'
                    : pixel == (kOpaque | 0xFFFFFF) ? 'W'
                                                    : '?';
        }
        text += '\n';
    }
    return text;
}

struct CompositionCase {
    const char* name;
    GifSpec spec;
    std::vector<std::string> frames;  // Picture() of each decoded frame
};

GifFrameSpec WithDisposal(GifFrameSpec frame, int disposal) {
    frame.disposal = disposal;
    return frame;
}

GifFrameSpec WithTransparent(GifFrameSpec frame, int index) {
    frame.transparentIndex = index;
    return frame;
}

// Alternates index 0 and index 3 by the parity of x + y. A 2 x 2 checker reads 0,3 over 3,0, which
// with index 3 transparent draws R. over .R.
GifFrameSpec Checker(int width, int height) {
    GifFrameSpec frame = SolidFrame(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.indexes[static_cast<std::size_t>(y) * width + x] = (x + y) % 2 == 0 ? 0 : 3;
        }
    }
    return frame;
}

std::vector<CompositionCase> CompositionCases() {
    // The indexes are listed top to bottom, so the expected R, G, B, G, R shows that the decoder
    // puts interlaced rows back in display order.
    GifFrameSpec interlaced = SolidFrame(1, 5, 0);
    interlaced.indexes = {0, 1, 2, 1, 0};
    interlaced.interlaced = true;
    GifFrameSpec local = SolidFrame(2, 1, 0);
    local.localPalette = {kBlue, kGreen};
    // Disposal to background: the 1 x 2 green frame shows, then its column is cleared to
    // transparent before blue lands at (1, 1). Disposal to previous: the green pixel is undone, so
    // the red beneath it returns beside the new blue.
    return {
        {"one opaque frame", {2, 2, kPalette, {Frame(0, 0, 2, 2, 0)}}, {"RR\nRR\n"}},
        {"canvas outside the frame stays transparent",
         {3, 2, kPalette, {Frame(1, 0, 1, 1, 1)}},
         {".G.\n...\n"}},
        {"transparent pixels show the frame before",
         {2, 2, kPalette, {Frame(0, 0, 2, 2, 0), WithTransparent(Checker(2, 2), 3)}},
         {"RR\nRR\n", "RR\nRR\n"}},
        {"transparent animated frames keep holes where nothing was drawn",
         {2,
          2,
          kPalette,
          {WithTransparent(Checker(2, 2), 3),
           WithTransparent(WithDisposal(Frame(0, 0, 1, 1, 1), 1), 3)}},
         {"R.\n.R\n", "G.\n.R\n"}},
        {"disposal to background clears the frame's area to transparent",
         {2,
          2,
          kPalette,
          {Frame(0, 0, 2, 2, 0), WithDisposal(Frame(0, 0, 1, 2, 1), 2), Frame(1, 1, 1, 1, 2)}},
         {"RR\nRR\n", "GR\nGR\n", ".R\n.B\n"}},
        {"disposal to previous restores the canvas before the frame",
         {2,
          1,
          kPalette,
          {Frame(0, 0, 2, 1, 0), WithDisposal(Frame(0, 0, 1, 1, 1), 3), Frame(1, 0, 1, 1, 2)}},
         {"RR\n", "GR\n", "RB\n"}},
        {"frames reaching past the canvas are cut",
         {2, 2, kPalette, {Frame(1, 1, 4, 4, 2)}},
         {"..\n.B\n"}},
        {"frames starting past the canvas show nothing",
         {2, 1, kPalette, {Frame(0, 0, 2, 1, 0), WithDisposal(Frame(5, 5, 2, 2, 1), 2)}},
         {"RR\n", "RR\n"}},
        {"interlaced rows land in place", {1, 5, kPalette, {interlaced}}, {"R\nG\nB\nG\nR\n"}},
        {"a local colour table wins over the global one", {2, 1, kPalette, {local}}, {"BB\n"}},
        {"a local colour table is enough without a global one", {2, 1, {}, {local}}, {"BB\n"}},
    };
}

TEST(DecodeGif, ComposesFramesWithDisposalAndTransparency) {
    for (const CompositionCase& test : CompositionCases()) {
        SCOPED_TRACE(test.name);
        const std::optional<GifAnimation> animation = DecodeGif(BuildGif(test.spec));
        ASSERT_TRUE(animation.has_value());
        EXPECT_EQ(animation->width, test.spec.width);
        EXPECT_EQ(animation->height, test.spec.height);
        ASSERT_EQ(animation->frames.size(), test.frames.size());
        for (std::size_t frame = 0; frame < test.frames.size(); ++frame) {
            EXPECT_EQ(Picture(*animation, frame), test.frames[frame]) << "frame " << frame;
        }
    }
}

TEST(DecodeGif, ZeroAndTinyDelaysBecomeTheUsualMinimum) {
    const struct {
        int centiseconds;
        int shownMs;
    } cases[] = {{0, 100}, {1, 100}, {2, 20}, {5, 50}, {150, 1500}};
    // Zero and one centisecond are raised to 100 ms, while two or more scale by ten; for example,
    // 5 gives 50 and 150 gives 1500.
    for (const auto& test : cases) {
        GifFrameSpec frame = SolidFrame(1, 1, 0);
        frame.delayCentiseconds = test.centiseconds;
        const auto animation = DecodeGif(BuildGif({1, 1, kPalette, {frame, frame}}));
        ASSERT_TRUE(animation.has_value());
        EXPECT_EQ(animation->frames[0].delayMs, test.shownMs) << test.centiseconds << " cs";
    }
    // A frame without a graphic control extension has no delay of its own and is also given 100
    // ms.
    GifFrameSpec withoutControl = SolidFrame(1, 1, 0);
    withoutControl.withControl = false;
    EXPECT_EQ(DecodeGif(BuildGif({1, 1, kPalette, {withoutControl}}))->frames[0].delayMs, 100);
}

TEST(DecodeGif, PlaysFollowTheLoopExtension) {
    const struct {
        std::optional<int> repeats;
        int plays;
    } cases[] = {{std::nullopt, 1}, {0, GifAnimation::kPlaysForever}, {1, 2}, {4, 5}};
    // repeats is the loop extension's count: no extension means one play, 0 means forever, and n
    // means n + 1 plays, so 4 gives 5.
    for (const auto& test : cases) {
        GifSpec spec{1, 1, kPalette, {SolidFrame(1, 1, 0), SolidFrame(1, 1, 1)}, test.repeats};
        const auto animation = DecodeGif(BuildGif(spec));
        ASSERT_TRUE(animation.has_value());
        EXPECT_EQ(animation->plays, test.plays);
    }
}

// A 4 x 4 red frame with a 2 x 2 green frame at (1, 1), looping forever; the damaged and limited
// inputs all start from these bytes.
std::vector<std::uint8_t> TwoFrameGif() {
    GifSpec spec{4, 4, kPalette, {SolidFrame(4, 4, 0), Frame(1, 1, 2, 2, 1)}, 0};
    return BuildGif(spec);
}

// Bytes 6 to 9 hold the GIF logical screen width and height, each as a 16-bit little-endian value,
// so 65535 becomes 0xFF, 0xFF.
std::vector<std::uint8_t> WithScreenSize(std::vector<std::uint8_t> bytes, int width, int height) {
    bytes[6] = static_cast<std::uint8_t>(width & 0xFF);
    bytes[7] = static_cast<std::uint8_t>(width >> 8);
    bytes[8] = static_cast<std::uint8_t>(height & 0xFF);
    bytes[9] = static_cast<std::uint8_t>(height >> 8);
    return bytes;
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

TEST(DecodeGif, DamagedFilesFailCleanly) {
    const std::vector<std::uint8_t> good = TwoFrameGif();
    ASSERT_TRUE(DecodeGif(good).has_value());
    std::vector<std::uint8_t> wrongSignature = good;
    wrongSignature[0] = 'P';
    const std::vector<std::uint8_t> pngStart{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> garbledPixels = good;
    // Overwrites everything from byte 30 onward with 0xFF but leaves the final byte, so the file
    // still ends in its trailer and only the data before it is damaged.
    for (std::size_t at = 30; at < garbledPixels.size() - 1; ++at) {
        garbledPixels[at] = 0xFF;
    }
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"wrong signature", wrongSignature},
        {"a PNG", pngStart},
        {"header only", Cut(good, 13)},
        {"cut inside the colour table", Cut(good, 20)},
        {"cut inside the first frame's pixels", Cut(good, good.size() / 2)},
        {"cut before the trailer", Cut(good, good.size() - 1)},
        {"zero frames", BuildGif({4, 4, kPalette, {}})},
        {"65535 x 65535 screen", WithScreenSize(good, 65535, 65535)},
        {"zero-sized screen", WithScreenSize(good, 0, 0)},
        {"frame larger than any canvas", BuildGif({4, 4, kPalette, {Frame(0, 0, 1100, 1, 0)}})},
        {"no colour table at all", BuildGif({2, 2, {}, {Frame(0, 0, 2, 2, 0)}})},
        {"garbled pixel data", garbledPixels},
    };
    for (const auto& test : cases) {
        EXPECT_FALSE(DecodeGif(test.bytes).has_value()) << test.name;
    }
}

TEST(DecodeGif, LimitsBoundWhatAFileMayCost) {
    const std::vector<std::uint8_t> bytes = TwoFrameGif();  // 4 x 4, two frames
    // The bytes bound is exactly 2 frames x 4 x 4 pixels x 4 bytes = 128, so this call meets every
    // limit with nothing to spare.
    EXPECT_TRUE(DecodeGif(bytes, GifLimits{4, 2, 2 * 4 * 4 * 4}).has_value());
    // Each rejection lowers one bound by a single step from the passing call, while the other
    // bounds are kept or raised.
    EXPECT_FALSE(DecodeGif(bytes, GifLimits{3, 2, 1 << 20}).has_value()) << "side";
    EXPECT_FALSE(DecodeGif(bytes, GifLimits{4, 1, 1 << 20}).has_value()) << "frames";
    EXPECT_FALSE(DecodeGif(bytes, GifLimits{4, 2, 2 * 4 * 4 * 4 - 1}).has_value()) << "bytes";
}

}  // namespace
