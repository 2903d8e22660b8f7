#pragma once

#include "render/TextBlock.h"

#include <string>
#include <vector>

namespace ui::render {

/// Which characters go on which line of a text block, from the toolkit's text-measurement model
/// (TextMeasurer): lines wrap as the model wraps them, a line is the model's line height tall,
/// and a line that does not fit the area's width, or the last line shown when more text follows,
/// is cut to the characters the model fits there, with "…" as the line-break mode says.
class TextLayout {
public:
    /// A stretch of a line from one run of the block.
    struct Piece {
        std::string text;
        std::size_t run = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        /// The line's height in the model (its tallest font).
        double height = 0;
        /// The line's width in the model.
        double width = 0;
        /// The characters of the line.
        std::string text() const;
    };

    static constexpr const char* ellipsis = "\u2026";

    static std::vector<Line> layout(const TextBlock& block);
};

} // namespace ui::render
