#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "CGIFImage.h"
#include "GifBuilder.h"
#include "GifPictureCache.h"
#include "TestDevice.h"
#include "win32/gdi.h"
#include "win32/kernel.h"

namespace {

constexpr COLORREF kBackground = RGB(10, 20, 30);

class GifImageTest : public TestDevice {
  protected:
    // A 3 x 1 picture: frame 0 red, transparent, blue; frame 1 green over the middle.
    std::u16string WritePicture(const std::u16string& name) {
        GifFrameSpec first = SolidFrame(3, 1, 0);
        first.indexes = {0, 3, 2};
        first.transparentIndex = 3;
        first.delayCentiseconds = 7;
        GifFrameSpec second = SolidFrame(1, 1, 1);
        second.left = 1;
        second.delayCentiseconds = 0;
        const std::u16string path = u"\\Program Files\\NUV\\" + name;
        WriteDeviceFile(path,
                        BuildGif({3, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0}, {first, second}, 0}));
        return path;
    }
};

// Draws `frame` at (1, 1) on a 5 x 3 surface of the background colour; returns row 1.
std::vector<COLORREF> DrawnRow(const CGIFImage& image, int frame) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 5, 3);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(kBackground);
    const RECT all{0, 0, 5, 3};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    image.Draw(dc, 1, 1, frame);
    std::vector<COLORREF> row;
    for (int x = 0; x < 5; ++x) {
        row.push_back(GetPixel(dc, x, 1));
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return row;
}

TEST_F(GifImageTest, LoadsFramesDelaysAndPlays) {
    CGIFImage image;
    ASSERT_NE(image.Load(WritePicture(u"a.gif").c_str()), 0);
    EXPECT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 1);
    EXPECT_EQ(image.GetFrameCount(), 2);
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_EQ(image.GetFrameDelay(0), 70);
    EXPECT_EQ(image.GetFrameDelay(1), 100);
    EXPECT_EQ(image.GetFrameDelay(2), 0);
    EXPECT_EQ(image.GetPlays(), 0);
}

TEST_F(GifImageTest, DrawsFramesLeavingTransparentPixels) {
    CGIFImage image;
    ASSERT_NE(image.Load(WritePicture(u"a.gif").c_str()), 0);
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_EQ(DrawnRow(image, 0),
              (std::vector<COLORREF>{kBackground, red, kBackground, blue, kBackground}));
    EXPECT_EQ(DrawnRow(image, 1),
              (std::vector<COLORREF>{kBackground, red, RGB(0, 255, 0), blue, kBackground}));
    image.FullRender();
    EXPECT_EQ(DrawnRow(image, 3), DrawnRow(image, 1)) << "frames wrap around";
}

TEST_F(GifImageTest, FailedLoadLeavesAnEmptyImageThatDrawsNothing) {
    CGIFImage image;
    ASSERT_NE(image.Load(WritePicture(u"a.gif").c_str()), 0);
    WriteDeviceFile(u"\\Program Files\\NUV\\text.gif", {'h', 'e', 'l', 'l', 'o'});
    const std::u16string failing[] = {u"\\Program Files\\NUV\\missing.gif",
                                      u"\\Program Files\\NUV\\text.gif", u"\\Program Files\\NUV",
                                      u"\\..\\..\\etc\\passwd"};
    for (const std::u16string& path : failing) {
        EXPECT_EQ(image.Load(path.c_str()), 0);
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(image.GetFrameCount(), 0);
        EXPECT_EQ(DrawnRow(image, 0), std::vector<COLORREF>(5, kBackground));
    }
    EXPECT_EQ(image.Load(nullptr), 0);
}

TEST_F(GifImageTest, LoadingTheSameFileAgainSharesTheDecodedPicture) {
    const std::u16string path = WritePicture(u"shared.gif");
    CGIFImage first;
    ASSERT_NE(first.Load(path.c_str()), 0);
    const int decoded = GifPictureCache::Shared().DecodeCount();
    std::vector<CGIFImage> again(20);
    for (CGIFImage& image : again) {
        ASSERT_NE(image.Load(path.c_str()), 0);
    }
    const std::u16string copyPath = u"\\Program Files\\NUV\\same-bytes.gif";
    WriteDeviceFile(copyPath, ReadDeviceFile(path));
    ASSERT_NE(CGIFImage().Load(copyPath.c_str()), 0);
    EXPECT_EQ(GifPictureCache::Shared().DecodeCount(), decoded);

    // A file changed on the device is decoded anew, never shown from the old entry.
    WriteDeviceFile(path, BuildGif({1, 1, {0x00FF00}, {SolidFrame(1, 1, 0)}}));
    CGIFImage changed;
    ASSERT_NE(changed.Load(path.c_str()), 0);
    EXPECT_EQ(changed.GetWidth(), 1);
    EXPECT_EQ(GifPictureCache::Shared().DecodeCount(), decoded + 1);
    EXPECT_EQ(first.GetWidth(), 3) << "images loaded before keep their picture";
}

// A file's write time has the file system's tick; a rewrite of the same size within it
// must still be seen. Once a file has aged, an unchanged one is shown from memory, and one
// that changed or went is read again.
TEST_F(GifImageTest, ALoadSeesEveryChangeOfTheFile) {
    const std::u16string path = u"\\Program Files\\NUV\\changing.gif";
    const auto solid = [](std::uint32_t color) {
        return BuildGif({1, 1, {color}, {SolidFrame(1, 1, 0)}});
    };
    const auto shownColour = [&path] {
        CGIFImage image;
        return image.Load(path.c_str()) != 0 ? DrawnRow(image, 0)[1] : CLR_INVALID;
    };
    ASSERT_EQ(solid(0xFF0000).size(), solid(0x00FF00).size());
    WriteDeviceFile(path, solid(0xFF0000));
    EXPECT_EQ(shownColour(), RGB(255, 0, 0));
    WriteDeviceFile(path, solid(0x00FF00));
    EXPECT_EQ(shownColour(), RGB(0, 255, 0)) << "same size, written moments ago";

    const auto age = [this, &path](int hours) {
        const auto host = Host(path);
        std::filesystem::last_write_time(
            host, std::filesystem::last_write_time(host) - std::chrono::hours(hours));
    };
    age(1);
    EXPECT_EQ(shownColour(), RGB(0, 255, 0));
    EXPECT_EQ(shownColour(), RGB(0, 255, 0)) << "an aged, unchanged file";
    WriteDeviceFile(path, solid(0x0000FF));
    age(2);  // aged, yet written after the last read: its time differs
    EXPECT_EQ(shownColour(), RGB(0, 0, 255));
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_EQ(shownColour(), CLR_INVALID) << "a file that went no longer loads";
}

// A picture that costs long to fail (many large frames, cut short before its end) is
// decoded once: the failure is remembered until the file changes.
TEST_F(GifImageTest, AFileThatFailsToDecodeIsTriedOnceUntilItChanges) {
    const std::u16string path = u"\\Program Files\\NUV\\hostile.gif";
    std::vector<std::uint8_t> hostile =
        BuildGif({64, 64, {0xFF0000}, std::vector<GifFrameSpec>(20, SolidFrame(64, 64, 0))});
    hostile.pop_back();
    WriteDeviceFile(path, hostile);
    const auto host = Host(path);
    std::filesystem::last_write_time(
        host, std::filesystem::last_write_time(host) - std::chrono::hours(1));
    const int decoded = GifPictureCache::Shared().DecodeCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CGIFImage().Load(path.c_str()), 0);
    }
    EXPECT_EQ(GifPictureCache::Shared().DecodeCount(), decoded + 1);

    // A colour of its own: the shared cache is keyed by the bytes, and another test of this
    // process may have decoded the same small picture already.
    WriteDeviceFile(path, BuildGif({1, 1, {0x2468AC}, {SolidFrame(1, 1, 0)}}));
    EXPECT_NE(CGIFImage().Load(path.c_str()), 0);
    EXPECT_EQ(GifPictureCache::Shared().DecodeCount(), decoded + 2);
}

TEST_F(GifImageTest, TwoThreadsLoadAndRenderAtOnce) {
    std::vector<std::u16string> paths;
    for (int i = 0; i < 6; ++i) {
        GifFrameSpec frame = SolidFrame(4 + i, 4, static_cast<std::uint8_t>(i % 2));
        const std::u16string path =
            u"\\Program Files\\NUV\\t" + std::u16string(1, u'0' + i) + u".gif";
        WriteDeviceFile(path, BuildGif({4 + i, 4, {0xFF0000, 0x0000FF}, {frame, frame}, 0}));
        paths.push_back(path);
    }
    std::atomic<int> failures = 0;
    const auto work = [&] {
        for (int round = 0; round < 30; ++round) {
            for (const std::u16string& path : paths) {
                CGIFImage image;
                if (image.Load(path.c_str()) == 0) {
                    ++failures;
                }
                image.FullRender();
            }
        }
    };
    std::thread preload(work);
    work();
    preload.join();
    EXPECT_EQ(failures, 0);
}

TEST(GifPictureCache, ForgetsTheLeastRecentlyUsedBeyondItsBudget) {
    // Each picture decodes to 2 x 2 x 4 = 16 bytes: room for two.
    GifPictureCache cache(32);
    const auto picture = [](std::uint32_t color) {
        return BuildGif({2, 2, {color}, {SolidFrame(2, 2, 0)}});
    };
    const auto red = cache.Get(picture(0xFF0000));
    ASSERT_NE(red, nullptr);
    cache.Get(picture(0x00FF00));
    cache.Get(picture(0xFF0000));  // red is now the most recent
    cache.Get(picture(0x0000FF));  // green goes
    EXPECT_EQ(cache.DecodeCount(), 3);
    EXPECT_EQ(cache.Get(picture(0xFF0000)), red);
    EXPECT_EQ(cache.DecodeCount(), 3);
    cache.Get(picture(0x00FF00));
    EXPECT_EQ(cache.DecodeCount(), 4);
    EXPECT_EQ(cache.Get({'G', 'I', 'F'}), nullptr);
}

}  // namespace
