/*
 * Converts each attributed run into one TextRun, choosing its font and copying colour, italic,
 * underline and paragraph style.
 */
#include "ui/graphics/TextRun.h"

#include "foundation/Text.h"

namespace ui::inline quelvarin_platform {

std::vector<TextRun> textRuns(const foundation::AttributedString& text, const Font& base) {
    std::vector<TextRun> runs;
    for (const auto& run : text.runs()) {
        const auto& attributes = run.attributes;
        const double size = attributes.fontSize.value_or(base.pointSize());
        // A named font comes first; when `named` yields nothing, the bold flag decides between the
        // system bold font and `base` at the run's size.
        std::optional<Font> font =
            attributes.fontName ? Font::named(*attributes.fontName, size) : std::nullopt;
        if (!font) {
            font = attributes.bold.value_or(false) ? Font::systemFont(size, FontWeight::bold)
                                                   : base.withSize(size);
        }
        // A range that `substring` cannot produce still adds a run, with empty text, so there is
        // one output run per attributed run.
        TextRun piece(foundation::substring(text.string(), run.range).value_or(""), *font);
        if (attributes.color) {
            piece.color = Color::rgba(attributes.color->red, attributes.color->green, attributes.color->blue,
                                      attributes.color->alpha);
        }
        piece.italic = attributes.italic.value_or(false);
        piece.underline = attributes.underline.value_or(false);
        piece.paragraphStyle = attributes.paragraphStyle;
        runs.push_back(std::move(piece));
    }
    return runs;
}

} // namespace ui::inline quelvarin_platform
