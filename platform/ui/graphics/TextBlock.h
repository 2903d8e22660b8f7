#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/TextRun.h"

#include <vector>

namespace ui::inline quelvarin_platform {

/// A text and the frame it is set in: what a view draws, and what the text model lays out.
struct TextBlock {
    enum class VerticalPlacement { top, center };

    std::vector<TextRun> runs;
    /// The colour of runs without their own.
    Color color = Color::black();
    /// The style of paragraphs whose runs bring none.
    ParagraphStyle paragraphStyle;
    /// The frame the lines are placed in.
    Rect area;
    /// Lines at most (0: no limit of its own).
    int maximumLines = 0;
    /// Whether only the lines that fit in the area's height are shown (at least one), the last
    /// one truncated when its mode truncates; otherwise every line is placed and clipping decides.
    bool limitToArea = true;
    /// Whether lines wrap at the area's width (a single-line label never wraps).
    bool wraps = true;
    VerticalPlacement vertical = VerticalPlacement::top;
    /// Paragraph direction: natural alignment is right-aligned when set.
    bool rightToLeft = false;
};

} // namespace ui::inline quelvarin_platform
