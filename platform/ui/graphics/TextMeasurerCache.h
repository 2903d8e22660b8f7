#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/TextMeasurer.h"

#include <cstddef>
#include <vector>

namespace ui::inline quelvarin_platform {

/// The last few text rectangles one view measured, keyed on the whole input of
/// `TextMeasurer::boundingRect` (every run's characters, font and style, the wrap width, the line
/// limit and the break mode): a layout pass that asks again with the same input costs comparisons
/// instead of shaping, and any change of input measures afresh. One per view, on the main thread.
class TextMeasurerCache {
public:
    /// As `TextMeasurer::boundingRect(runs, maxWidth, maximumLines, mode)`.
    Rect boundingRect(const std::vector<TextMeasurer::Run>& runs, double maxWidth, int maximumLines,
                      LineBreakMode mode = LineBreakMode::byWordWrapping);

    /// How many results are kept: a view's intrinsic size, its height at the width layout gives it
    /// and a spare.
    static constexpr std::size_t capacity = 4;

private:
    struct Entry {
        std::vector<TextMeasurer::Run> runs;
        double maxWidth;
        int maximumLines;
        LineBreakMode mode;
        Rect rect;
    };

    /// Most recently used first.
    std::vector<Entry> entries_;
};

} // namespace ui::inline quelvarin_platform
