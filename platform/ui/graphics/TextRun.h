#pragma once

#include "foundation/AttributedString.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/view/TextTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// A stretch of text in one style; fields left empty take the values of the text it belongs to.
struct TextRun {
    TextRun(std::string characters, Font style)
        : text(std::move(characters))
        , font(std::move(style)) {}

    std::string text;
    Font font;
    std::optional<Color> color;
    bool italic = false;
    bool underline = false;
    /// The style of the paragraphs that start in this run.
    std::optional<ParagraphStyle> paragraphStyle;

    bool operator==(const TextRun&) const = default;
};

/// The runs of attributed text, each in the font its attributes ask for: a named font when it is
/// installed, otherwise `base` at the run's size, bold when marked bold.
std::vector<TextRun> textRuns(const foundation::AttributedString& text, const Font& base);

} // namespace ui::inline quelvarin_platform
