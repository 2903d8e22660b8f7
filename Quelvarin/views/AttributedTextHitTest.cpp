#include "Quelvarin/views/AttributedTextHitTest.h"

#include "foundation/Text.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/GestureRecognizer.h"
#include "ui/view/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quelvarin {

namespace {

/// The text laid out in a container: where each line starts and the UTF-16 position of every
/// character (code point), so that a point maps to a character the way a layout manager answers.
class TextLayout {
public:
    TextLayout(const std::string& text, const ui::Font& font, ui::Size container, int maximumLines)
        : font_(font)
        , lineHeight_(ui::TextMeasurer::lineHeight(font))
        , used_(ui::TextMeasurer::boundingRect(text, font, container.width, maximumLines)) {
        std::size_t utf16 = 0;
        for (std::size_t byte = 0; byte < text.size();) {
            const auto length = codePointLength(static_cast<unsigned char>(text[byte]));
            const auto character = text.substr(byte, length);
            characters_.push_back({byte, utf16});
            utf16 += foundation::utf16Length(character);
            byte += length;
        }
        lines_ = ui::TextMeasurer::lines(text, font, container.width, maximumLines);
        locateLines(text);
    }

    const ui::Rect& usedRect() const { return used_; }

    /// The UTF-16 position of the character nearest to `point`: on the line at its height (the
    /// first or last line beyond them), the character under it, else the line's first or last.
    std::size_t characterIndex(ui::Point point) const {
        if (lineStarts_.empty()) {
            return 0;
        }
        const auto lastLine = static_cast<double>(lineStarts_.size() - 1);
        const auto line =
            static_cast<std::size_t>(std::clamp(std::floor(point.y / lineHeight_), 0.0, lastLine));
        const std::size_t first = lineStarts_[line];
        const std::size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : characters_.size();
        const std::size_t column = ui::TextMeasurer::characterIndex(lines_[line], font_, point.x);
        const std::size_t character = std::min(first + column, end - 1);
        return characters_[character].utf16;
    }

private:
    struct Character {
        std::size_t byte;
        std::size_t utf16;
    };

    static std::size_t codePointLength(unsigned char lead) {
        if (lead >= 0xF0) {
            return 4;
        }
        if (lead >= 0xE0) {
            return 3;
        }
        return lead >= 0xC0 ? 2 : 1;
    }

    /// Each wrapped line's first character: lines follow each other in the text, separated only
    /// by the spaces and line breaks the wrapping dropped.
    void locateLines(const std::string& text) {
        std::size_t from = 0;
        for (const auto& line : lines_) {
            const auto at = line.empty() ? from : text.find(line, from);
            if (at == std::string::npos) {
                break;
            }
            const auto character =
                std::ranges::find_if(characters_, [at](const Character& c) { return c.byte >= at; });
            if (character == characters_.end()) {
                break;
            }
            lineStarts_.push_back(static_cast<std::size_t>(character - characters_.begin()));
            from = at + line.size();
        }
    }

    ui::Font font_;
    double lineHeight_;
    ui::Rect used_;
    std::vector<Character> characters_;
    std::vector<std::string> lines_;
    std::vector<std::size_t> lineStarts_;
};

double alignmentFactor(ui::TextAlignment alignment) {
    switch (alignment) {
    case ui::TextAlignment::center:
        return 0.5;
    case ui::TextAlignment::right:
        return 1.0;
    default:
        return 0;
    }
}

} // namespace

bool didTapAttributedText(const ui::GestureRecognizer& recognizer, const ui::Label& label,
                          foundation::TextRange targetRange) {
    // A label given plain text answers with it as its attributed text, as the platform's does.
    const auto text = label.attributedText() ? std::optional(label.attributedText()->string()) : label.text();
    if (!text) {
        return false;
    }
    const auto bounds = label.bounds();
    // The label's font for the whole text, whatever fonts the attributed text carries.
    const TextLayout layout(*text, label.font(), bounds.size, label.numberOfLines());
    const auto touch = label.convertFrom(recognizer.location(nullptr), nullptr);
    const double factor = alignmentFactor(label.textAlignment());
    const auto& used = layout.usedRect();
    const ui::Point offset{(bounds.width() - used.width()) * factor - used.minX(),
                           (bounds.height() - used.height()) * factor - used.minY()};
    const auto tapped = layout.characterIndex(touch - offset);
    const double lineHeight = ui::TextMeasurer::lineHeight(label.font());
    const double lineNumber = std::ceil(touch.y / lineHeight) - 1;
    const auto lineEnd = layout.characterIndex({bounds.width(), lineNumber * lineHeight});
    if (tapped >= lineEnd) {
        return false;
    }
    return targetRange.contains(tapped);
}

} // namespace quelvarin
