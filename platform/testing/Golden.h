#pragma once

#include "render/Bitmap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace ui::inline quelvarin_platform::testing {

/// How far a rendering may be from its reference.
struct GoldenTolerance {
    /// Largest difference of a premultiplied channel (0…255) that still counts as equal.
    int channelDifference = 8;
    /// Share of the pixels (0…1) that may differ by more than that.
    double differingShare = 0.002;
};
/// How far a picture is from its reference.
struct GoldenComparison {
    bool sameSize = false;
    /// Pixels with a channel further apart than the tolerance allows.
    std::size_t differingPixels = 0;
    std::size_t totalPixels = 0;
    double differingShare = 0;
    /// The largest difference of any channel of any pixel.
    int largestChannelDifference = 0;
    /// Red where pixels differ beyond the tolerance, a faded copy of the reference elsewhere.
    render::Bitmap difference;
    bool matches(const GoldenTolerance& tolerance) const;
};

/// Compares renderings with reference pictures. References are PNG files named after the check
/// ("render/label_wrapping" is `<references>/render/label_wrapping.png`). A check that fails writes
/// the actual picture and a difference picture into the output folder and says how far they are
/// apart. With QUELVARIN_RECORD_GOLDEN=1 in the environment a check writes its picture as the new
/// reference instead of comparing.
class Golden {
public:
    Golden(std::filesystem::path referenceFolder, std::filesystem::path outputFolder, bool record);
    /// The project's references (tests/golden/) and the build's output folder (overridden by
    /// QUELVARIN_GOLDEN_OUTPUT); records when QUELVARIN_RECORD_GOLDEN is 1.
    static Golden standard();

    /// Compares premultiplied channels over the larger of the two sizes (outside a picture
    /// counts as transparent).
    static GoldenComparison compare(const render::Bitmap& actual, const render::Bitmap& expected,
                                    const GoldenTolerance& tolerance);

    /// Checks `actual` against the reference `name` (or records it).
    ::testing::AssertionResult check(const render::Bitmap& actual, const std::string& name,
                                     const GoldenTolerance& tolerance = {}) const;

    std::filesystem::path referencePath(const std::string& name) const;
    /// Where a failed check leaves the actual picture and the difference picture.
    std::filesystem::path actualPath(const std::string& name) const;
    std::filesystem::path differencePath(const std::string& name) const;
    bool isRecording() const { return record_; }

private:
    ::testing::AssertionResult fail(const render::Bitmap& actual, const std::string& name,
                                    const render::Bitmap* difference, const std::string& reason) const;

    std::filesystem::path referenceFolder_;
    std::filesystem::path outputFolder_;
    bool record_ = false;
};

/// `Golden::standard().check(actual, name, tolerance)`, for EXPECT_TRUE.
::testing::AssertionResult matchesGolden(const render::Bitmap& actual, const std::string& name,
                                         const GoldenTolerance& tolerance = {});

} // namespace ui::inline quelvarin_platform::testing
