#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/TextBlock.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui::inline quelvarin_platform {

/// The one text model of the toolkit: layout measures with it and the renderer draws the lines
/// it computes, so what is measured is what is drawn.
///
/// - Widths are those of the fonts the renderer draws: DejaVu Sans, regular for weights up to
///   medium and bold from semibold up, oblique for italic runs (FontFace). Text is shaped with
///   HarfBuzz (kerning, ligatures, marks; each script piece in its own direction) at 1/1024-point
///   precision without hinting, so results are the same on every machine. A run's width is that
///   of its glyphs; a line's width adds its runs, each shaped on its own. A line feed has no
///   width. When no face file loads, each character advances half the point size.
/// - A line is `lineHeightFactor` (1.2) × the point size tall (the platform's leading around the
///   font's ascent and descent of 1.16 × size); a line of several fonts takes the tallest. An
///   empty text measures 0 × 0.
/// - Paragraphs end at line feeds (a final line feed opens no further line). Each takes the
///   paragraph style of its first run that brings one, else the block's.
/// - Wrapping at a width: by word (the default, and for the truncating and clipping modes),
///   words are the runs between spaces, placed greedily, a space that ends a line is dropped and
///   a word wider than the line breaks between characters; by character, lines break at the last
///   character that fits. A width of 0 or less means no limit.
/// - A line wider than the area that cannot wrap, and the last line shown when lines were cut
///   (by `maximumLines` or the area's height), ends as its mode says: "…" at the tail, head or
///   middle for the truncating modes (always at the tail when lines were cut), kept whole and
///   clipped by the area for `byClipping`, cut at the last character that fits otherwise.
/// - Lines are placed from the area's top (or centred in it), each aligned in the area's width:
///   natural and justified alignment follow the block's direction.
/// - Results are exact (not rounded); views that size themselves round up (see Label).
class TextMeasurer {
public:
    static constexpr double lineHeightFactor = 1.2;
    static constexpr const char* ellipsis = "\u2026";

    using Run = TextRun;

    /// A stretch of a laid-out line from one run of the block.
    struct Piece {
        std::string text;
        std::size_t run = 0;
        double width = 0;
    };
    /// A laid-out line: its pieces in logical order and its box in the block's coordinates.
    struct Line {
        std::vector<Piece> pieces;
        Rect frame;
        /// The characters of the line.
        std::string text() const;
    };

    static double lineHeight(const Font& font) { return lineHeightFactor * font.pointSize(); }
    /// Width of the widest line of `text` (no wrapping).
    static double width(std::string_view text, const Font& font);
    /// Size of `text` on one line per line feed.
    static Size size(std::string_view text, const Font& font);
    /// Bounding rectangle of `text` wrapped at `maxWidth`, word by word.
    static Rect boundingRect(std::string_view text, const Font& font, double maxWidth, int maximumLines = 0);
    /// Runs wrapped at `maxWidth` as `mode` wraps them (a view measures with its own mode).
    static Rect boundingRect(const std::vector<Run>& runs, double maxWidth, int maximumLines = 0,
                             LineBreakMode mode = LineBreakMode::byWordWrapping);
    /// Bounding rectangle of what `layout` places for `block` (origin: the area's).
    static Rect boundingRect(const TextBlock& block);
    /// The wrapped lines themselves (trailing spaces dropped), for hit testing and tests.
    static std::vector<std::string> lines(std::string_view text, const Font& font, double maxWidth,
                                          int maximumLines = 0);
    /// The lines of `block` as they are drawn.
    static std::vector<Line> layout(const TextBlock& block);
    /// Number of characters (code points) in `text`.
    static std::size_t characterCount(std::string_view text);
    /// Index of the character (code point) of one line of `text` under `x` from the line's start:
    /// 0 left of it, `characterCount(line)` right of it.
    static std::size_t characterIndex(std::string_view line, const Font& font, double x);
};

} // namespace ui::inline quelvarin_platform
