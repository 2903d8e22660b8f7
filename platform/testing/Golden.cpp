/*
 * Checks rendered bitmaps against PNG references, or records them as new references. check
 * validates the name and the picture, then either writes the reference or reads it and runs
 * compare. compare measures per-channel differences and builds a difference picture. On a mismatch
 * or an unreadable reference, fail writes the actual and difference pictures to the output folder
 * and names their paths in the message.
 */
#include "testing/Golden.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <system_error>

namespace ui::inline quelvarin_platform::testing {

namespace {

#ifndef QUELVARIN_GOLDEN_DIR
#define QUELVARIN_GOLDEN_DIR "tests/golden"
#endif
#ifndef QUELVARIN_GOLDEN_OUTPUT_DIR
#define QUELVARIN_GOLDEN_OUTPUT_DIR "golden-output"
#endif

// Positions outside the bitmap read as 0, so the smaller picture counts as transparent where it
// has no pixels.
std::uint32_t wordAt(const render::Bitmap& bitmap, int x, int y) {
    if (x >= bitmap.width() || y >= bitmap.height()) {
        return 0;
    }
    return bitmap.data()[static_cast<std::size_t>(y) * bitmap.width() + x];
}

// Compares the four bytes of the two words one by one: bytes apart by 5, 12, 0 and 3 give 12.
int largestDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = std::max(largest, difference);
    }
    return largest;
}

// A pale, opaque grey of a reference pixel, so that the red marks stand out on the difference.
render::Bitmap::Pixel faded(render::Bitmap::Pixel pixel) {
    // Opaque red 200, green 100, blue 50 gives (600 + 600 + 50) / 10 = 125, then 255 - 130 / 4 =
    // 223; a fully transparent pixel becomes white.
    const int luminance =
        (pixel.red * 3 + pixel.green * 6 + pixel.blue) / 10 * pixel.alpha / 255 + (255 - pixel.alpha);
    const auto value = static_cast<std::uint8_t>(255 - (255 - luminance) / 4);
    return {value, value, value, 255};
}

// A name is a relative path inside the reference folder, without ".." steps.
bool isSafeName(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    // Refuses, for example, "a/../b", even though that path would end inside the folder.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

bool writeWithFolders(const render::Bitmap& bitmap, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // A failed folder creation returns false without attempting the write.
    return !error && bitmap.writePng(path);
}

std::string percent(double share) {
    std::ostringstream text;
    // Three significant digits: 0.0012345 prints as 0.123%, and 0.002 as 0.2%.
    text << std::setprecision(3) << share * 100 << "%";
    return text.str();
}

} // namespace

bool GoldenComparison::matches(const GoldenTolerance& tolerance) const {
    // A size mismatch fails however few pixels differ; a share equal to the allowed one passes.
    return sameSize && differingShare <= tolerance.differingShare;
}

Golden::Golden(std::filesystem::path referenceFolder, std::filesystem::path outputFolder, bool record)
    : referenceFolder_(std::move(referenceFolder))
    , outputFolder_(std::move(outputFolder))
    , record_(record) {}

Golden Golden::standard() {
    const char* output = std::getenv("QUELVARIN_GOLDEN_OUTPUT");
    const char* record = std::getenv("QUELVARIN_RECORD_GOLDEN");
    // An empty QUELVARIN_GOLDEN_OUTPUT counts as unset; recording needs exactly "1", so "true"
    // compares instead.
    return Golden(QUELVARIN_GOLDEN_DIR, output && *output ? output : QUELVARIN_GOLDEN_OUTPUT_DIR,
                  record && std::string(record) == "1");
}

GoldenComparison Golden::compare(const render::Bitmap& actual, const render::Bitmap& expected,
                                 const GoldenTolerance& tolerance) {
    GoldenComparison result;
    result.sameSize = actual.width() == expected.width() && actual.height() == expected.height();
    // A 10x10 actual against a 10x12 expected compares all 120 positions; the 20 positions the
    // actual lacks read as 0.
    const int width = std::max(actual.width(), expected.width());
    const int height = std::max(actual.height(), expected.height());
    result.totalPixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    result.difference = render::Bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int difference = largestDifference(wordAt(actual, x, y), wordAt(expected, x, y));
            result.largestChannelDifference = std::max(result.largestChannelDifference, difference);
            // Only differences above the tolerance count: with the default of 8, a difference of 8
            // passes and 9 marks the pixel red.
            const bool differs = difference > tolerance.channelDifference;
            result.differingPixels += differs ? 1 : 0;
            result.difference.setPixel(
                x, y, differs ? render::Bitmap::Pixel{255, 0, 0, 255} : faded(expected.pixel(x, y)));
        }
    }
    result.differingShare =
        result.totalPixels == 0 ? 0 : static_cast<double>(result.differingPixels) / result.totalPixels;
    return result;
}

std::filesystem::path Golden::referencePath(const std::string& name) const {
    return referenceFolder_ / (name + ".png");
}

std::filesystem::path Golden::actualPath(const std::string& name) const {
    return outputFolder_ / (name + ".actual.png");
}

std::filesystem::path Golden::differencePath(const std::string& name) const {
    return outputFolder_ / (name + ".diff.png");
}

::testing::AssertionResult Golden::check(const render::Bitmap& actual, const std::string& name,
                                         const GoldenTolerance& tolerance) const {
    // The name is checked first, so a refused name writes no file in either mode.
    if (!isSafeName(name)) {
        return ::testing::AssertionFailure()
               << "golden name \"" << name << "\" must be a relative path without \"..\"";
    }
    // Checked in both modes, so an empty picture is never recorded as a reference.
    if (actual.isEmpty()) {
        return ::testing::AssertionFailure() << "golden \"" << name << "\": the picture is empty";
    }
    // Recording writes the reference and succeeds without comparing against any older one.
    if (record_) {
        if (!writeWithFolders(actual, referencePath(name))) {
            return ::testing::AssertionFailure()
                   << "golden \"" << name << "\": cannot write " << referencePath(name).string();
        }
        return ::testing::AssertionSuccess() << "recorded " << referencePath(name).string();
    }
    const auto expected = render::Bitmap::readPng(referencePath(name));
    if (!expected) {
        // No difference picture exists here, so only the actual picture is written.
        return fail(actual, name, nullptr, "no readable reference at " + referencePath(name).string());
    }
    const auto comparison = compare(actual, *expected, tolerance);
    if (comparison.matches(tolerance)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream reason;
    if (!comparison.sameSize) {
        reason << "size " << actual.width() << "x" << actual.height() << " instead of " << expected->width()
               << "x" << expected->height() << "; ";
    }
    reason << comparison.differingPixels << " of " << comparison.totalPixels << " pixels ("
           << percent(comparison.differingShare) << ") differ by more than " << tolerance.channelDifference
           << " (allowed " << percent(tolerance.differingShare) << "); largest channel difference "
           << comparison.largestChannelDifference;
    return fail(actual, name, &comparison.difference, reason.str());
}

::testing::AssertionResult Golden::fail(const render::Bitmap& actual, const std::string& name,
                                        const render::Bitmap* difference, const std::string& reason) const {
    // A path is named in the message only when its picture was written.
    auto failure = ::testing::AssertionFailure() << "golden \"" << name << "\": " << reason << ".";
    if (writeWithFolders(actual, actualPath(name))) {
        failure << " Actual: " << actualPath(name).string() << ".";
    }
    if (difference && writeWithFolders(*difference, differencePath(name))) {
        failure << " Difference: " << differencePath(name).string() << ".";
    }
    return failure << " Re-record with QUELVARIN_RECORD_GOLDEN=1 if the change is intended.";
}

::testing::AssertionResult matchesGolden(const render::Bitmap& actual, const std::string& name,
                                         const GoldenTolerance& tolerance) {
    return Golden::standard().check(actual, name, tolerance);
}

} // namespace ui::inline quelvarin_platform::testing
