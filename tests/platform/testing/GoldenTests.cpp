/*
 * Checks Golden, which compares a Bitmap with a PNG reference stored under a relative name. In
 * record mode a check writes the reference. Otherwise it compares, and on a mismatch it writes
 * name.actual.png and name.diff.png to the output folder. It then returns a false result whose
 * message gives the changed pixels, the largest channel difference and how to re-record. A
 * tolerance bounds both figures. Names leading outside the reference folder are refused, and
 * Golden::standard records only when QUELVARIN_RECORD_GOLDEN is 1.
 */
#include "testing/Golden.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ui::inline quelvarin_platform::testing {
namespace {

using render::Bitmap;

// A 10 × 10 picture: opaque grey with `changed` pixels of the first row brightened by `delta`.
Bitmap picture(int changed = 0, int delta = 0) {
    // picture(5, 60) makes pixels (0..4, 0) grey 160 and the other 95 grey 100, so 5 of 100 pixels
    // differ by 60 in each colour channel.
    Bitmap bitmap(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int value = 100 + (y == 0 && x < changed ? delta : 0);
            const auto channel = static_cast<std::uint8_t>(value);
            bitmap.setPixel(x, y, {channel, channel, channel, 255});
        }
    }
    return bitmap;
}

class GoldenTest : public ::testing::Test {
protected:
    // Each call makes a Golden over this test's own data folder, recording or comparing as asked.
    Golden golden(bool record = false) const { return Golden(references, output, record); }

    TestEnvironment env;
    std::filesystem::path references = env.dataFolder() / "golden";
    std::filesystem::path output = env.dataFolder() / "out";
};

TEST_F(GoldenTest, RecordingWritesTheReferenceThatLaterChecksMatch) {
    EXPECT_TRUE(golden(true).check(picture(), "cards/front"));

    EXPECT_TRUE(std::filesystem::exists(references / "cards" / "front.png"));
    EXPECT_TRUE(golden().check(picture(), "cards/front"));
    // A match writes nothing, so the output folder is not even created.
    EXPECT_FALSE(std::filesystem::exists(output)) << "nothing is left behind by a match";
}

TEST_F(GoldenTest, AFailedCheckReportsHowFarOffItIsAndLeavesTheActualAndTheDifference) {
    ASSERT_TRUE(golden(true).check(picture(), "card"));

    const auto result = golden().check(picture(5, 60), "card");

    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("5 of 100 pixels"), std::string::npos) << message;
    EXPECT_NE(message.find("largest channel difference 60"), std::string::npos) << message;
    EXPECT_NE(message.find("QUELVARIN_RECORD_GOLDEN=1"), std::string::npos) << message;
    const auto actual = Bitmap::readPng(output / "card.actual.png");
    ASSERT_TRUE(actual);
    EXPECT_EQ(*actual, picture(5, 60));
    const auto difference = Bitmap::readPng(output / "card.diff.png");
    ASSERT_TRUE(difference);
    // The changed pixel (0, 0) is marked opaque red, and the unchanged (9, 9) is not.
    EXPECT_EQ(difference->pixel(0, 0), (Bitmap::Pixel{255, 0, 0, 255})) << "a changed pixel is marked";
    EXPECT_NE(difference->pixel(9, 9), (Bitmap::Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(Bitmap::readPng(references / "card.png") == picture()) << "the reference stays as it was";
}

TEST_F(GoldenTest, TheToleranceBoundsBothTheChannelDifferenceAndTheShareOfPixels) {
    struct Case {
        int changed;
        int delta;
        GoldenTolerance tolerance;
        bool matches;
    };
    // Read as {largest allowed channel difference, largest allowed share of pixels}: 8 allows a
    // difference of 8 but not 9, and 0.02 allows 2 of 100 pixels off by 50 but not 3.
    const Case cases[] = {
        {0, 0, {0, 0}, true},  {1, 1, {0, 0}, false},    {1, 8, {8, 0}, true},
        {1, 9, {8, 0}, false}, {2, 50, {8, 0.02}, true}, {3, 50, {8, 0.02}, false},
    };
    for (const auto& entry : cases) {
        const auto comparison =
            Golden::compare(picture(entry.changed, entry.delta), picture(), entry.tolerance);
        EXPECT_EQ(comparison.matches(entry.tolerance), entry.matches)
            << entry.changed << " pixels by " << entry.delta;
        // The largest difference is reported the same whether or not it matches.
        EXPECT_EQ(comparison.largestChannelDifference, entry.delta);
    }
}

TEST_F(GoldenTest, MissingReferencesOtherSizesAndUnsafeNamesFail) {
    ASSERT_TRUE(golden(true).check(picture(), "card"));

    const auto missing = golden().check(picture(), "absent");
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no readable reference"), std::string::npos);
    // With no reference, the actual picture is still written so it can be inspected or recorded.
    EXPECT_TRUE(std::filesystem::exists(output / "absent.actual.png"));

    const auto resized = golden().check(Bitmap(10, 12), "card");
    EXPECT_FALSE(resized);
    EXPECT_NE(std::string(resized.message()).find("size 10x12 instead of 10x10"), std::string::npos);

    // Parent-relative and absolute names are refused even in record mode, and nothing is written
    // outside the folder.
    EXPECT_FALSE(golden(true).check(picture(), "../escape"));
    EXPECT_FALSE(golden(true).check(picture(), "/tmp/escape"));
    EXPECT_FALSE(std::filesystem::exists(env.dataFolder() / "escape.png"));
    // A default Bitmap fails against the recorded 10×10 reference.
    EXPECT_FALSE(golden().check(Bitmap(), "card")) << "an empty picture never matches";
}

TEST_F(GoldenTest, TheStandardHelperRecordsOnlyWhenTheEnvironmentSaysSo) {
    // The variable's prior value is kept and put back afterwards so other tests see it unchanged.
    const char* before = std::getenv("QUELVARIN_RECORD_GOLDEN");
    const std::string saved = before ? before : "";
    setenv("QUELVARIN_RECORD_GOLDEN", "1", 1);
    EXPECT_TRUE(Golden::standard().isRecording());
    setenv("QUELVARIN_RECORD_GOLDEN", "0", 1);
    EXPECT_FALSE(Golden::standard().isRecording());
    if (before) {
        setenv("QUELVARIN_RECORD_GOLDEN", saved.c_str(), 1);
    } else {
        unsetenv("QUELVARIN_RECORD_GOLDEN");
    }
    // The standard reference for "render/x" lives at tests/golden/render/x.png.
    EXPECT_NE(Golden::standard().referencePath("render/x").string().find("tests/golden/render/x.png"),
              std::string::npos);
}

} // namespace
} // namespace ui::inline quelvarin_platform::testing
