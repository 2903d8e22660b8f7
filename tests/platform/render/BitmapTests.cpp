/*
 * Round-trips a small bitmap through a PNG file and checks that every pixel comes back, partial
 * alpha included. It also checks the failure paths. Reading a missing or non-PNG file gives an
 * empty result, and writing an empty bitmap, or into a folder that does not exist, returns false.
 * Reads and writes outside the bitmap are ignored or give a transparent pixel.
 */
#include "render/Bitmap.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ui::inline quelvarin_platform::render::test {
namespace {

using Pixel = Bitmap::Pixel;

TEST(BitmapTest, PngFilesKeepEveryPixelIncludingPartialAlpha) {
    ui::testing::TestEnvironment env;
    Bitmap bitmap(3, 2);
    bitmap.setPixel(0, 0, {255, 0, 0, 255});
    // Alpha 128 must come back as exactly 128, so the file has to keep partial transparency rather
    // than flatten it.
    bitmap.setPixel(1, 0, {0, 0, 255, 128});
    bitmap.setPixel(2, 1, {10, 200, 30, 255});
    const auto path = env.dataFolder() / "round.png";

    ASSERT_TRUE(bitmap.writePng(path));
    const auto read = Bitmap::readPng(path);

    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bitmap);
    EXPECT_EQ(read->pixel(1, 0), (Pixel{0, 0, 255, 128}));
    EXPECT_EQ(read->pixel(1, 1), Pixel{}) << "untouched pixels stay transparent";
}

TEST(BitmapTest, MissingOrBrokenFilesReadAsNothingAndOutsidePixelsAreTransparent) {
    ui::testing::TestEnvironment env;
    const auto broken = env.dataFolder() / "broken.png";
    std::ofstream(broken) << "not a png";

    EXPECT_FALSE(Bitmap::readPng(env.dataFolder() / "missing.png"));
    EXPECT_FALSE(Bitmap::readPng(broken));
    Bitmap bitmap(2, 2);
    // (5, 5) lies outside the 2 × 2 bitmap, so this write is dropped, and reading the same place
    // below still gives Pixel{}.
    bitmap.setPixel(5, 5, {1, 2, 3, 4});
    EXPECT_EQ(bitmap.pixel(-1, 0), Pixel{});
    EXPECT_EQ(bitmap.pixel(5, 5), Pixel{});
    EXPECT_FALSE(Bitmap().writePng(env.dataFolder() / "empty.png"));
    EXPECT_FALSE(bitmap.writePng(env.dataFolder() / "no-such-folder" / "x.png"));
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
