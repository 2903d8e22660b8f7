#pragma once

#include "ui/geometry/Rect.h"
#include "ui/graphics/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

/// The one text-measurement model of the toolkit. Layout always comes from it (a renderer may draw
/// with real fonts), and tests compute their expectations from the same rules:
///
/// - Characters are Unicode scalar values (UTF-8 code points). Each one advances
///   `advanceFactor` (0.5) × the font's point size, whatever its weight, except a line feed,
///   which ends the line and has no width. So "abc" in a 10-point font is 15 points wide, and one
///   letter at 15 points is 7.5 points wide.
/// - A line is `lineHeightFactor` (1.2) × the point size tall; a line of several fonts takes the
///   tallest. An empty text measures 0 × 0.
/// - Single-line size: width of the widest line (split at line feeds only), height = the lines'
///   heights added.
/// - Wrapped at a width: words (runs between spaces) are placed greedily; a space that ends a
///   line is dropped; a word wider than the line is broken between characters. A width of 0 or
///   less means no limit. With `maximumLines` > 0 the lines after that many are cut. The result's
///   origin is (0, 0), its width the widest line, its height the lines' heights added.
/// - Results are exact (not rounded); views that size themselves round up (see Label).
class TextMeasurer {
public:
    static constexpr double advanceFactor = 0.5;
    static constexpr double lineHeightFactor = 1.2;

    /// A piece of text in one font (an attributed text is a list of these).
    struct Run {
        std::string text;
        Font font;
    };

    static double advance(const Font& font) { return advanceFactor * font.pointSize(); }
    static double lineHeight(const Font& font) { return lineHeightFactor * font.pointSize(); }
    /// Width of the widest line of `text` (no wrapping).
    static double width(std::string_view text, const Font& font);
    /// Size of `text` on one line per line feed.
    static Size size(std::string_view text, const Font& font);
    /// Bounding rectangle of `text` wrapped at `maxWidth`.
    static Rect boundingRect(std::string_view text, const Font& font, double maxWidth, int maximumLines = 0);
    static Rect boundingRect(const std::vector<Run>& runs, double maxWidth, int maximumLines = 0);
    /// The wrapped lines themselves (trailing spaces dropped), for drawing and tests.
    static std::vector<std::string> lines(std::string_view text, const Font& font, double maxWidth,
                                          int maximumLines = 0);
    /// Number of characters (code points) in `text`.
    static std::size_t characterCount(std::string_view text);
};

} // namespace ui
