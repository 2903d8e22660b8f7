#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/view/TextTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace ui::render {

/// A text to draw and the frame it is drawn in, as a view hands it to the text painter.
struct TextBlock {
    /// A stretch of text in one style; absent fields take the block's values.
    struct Run {
        std::string text;
        Font font;
        std::optional<Color> color;
        bool italic = false;
        bool underline = false;
    };
    enum class VerticalPlacement { top, center };

    std::vector<Run> runs;
    /// The colour of runs without their own.
    Color color = Color::black();
    /// Already resolved: `natural` is read as `left`, `justified` as `left` too.
    TextAlignment alignment = TextAlignment::left;
    /// The frame the lines are placed in.
    Rect area;
    /// Lines at most (0: no limit of its own).
    int maximumLines = 1;
    /// Whether only the lines that fit in the area's height are shown (a label's), the last one
    /// truncated; otherwise every line is drawn and the view's clipping decides (a text view's).
    bool limitToArea = true;
    /// Whether lines wrap at the area's width (a single-line label never wraps).
    bool wraps = false;
    LineBreakMode lineBreakMode = LineBreakMode::byTruncatingTail;
    VerticalPlacement vertical = VerticalPlacement::center;
    /// Paragraph direction for text without strong direction of its own.
    bool rightToLeft = false;
};

} // namespace ui::render
