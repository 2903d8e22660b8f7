#include "ui/graphics/TextMeasurer.h"

#include <algorithm>

namespace ui {

namespace {

// One character of a styled text: its UTF-8 bytes and the font it is set in.
struct Glyph {
    std::string bytes;
    double advance = 0;
    double lineHeight = 0;
    bool isSpace() const { return bytes == " "; }
    bool isNewline() const { return bytes == "\n"; }
};

std::vector<Glyph> glyphs(const std::vector<TextMeasurer::Run>& runs) {
    std::vector<Glyph> result;
    for (const auto& run : runs) {
        const double advance = TextMeasurer::advance(run.font);
        const double height = TextMeasurer::lineHeight(run.font);
        for (std::size_t i = 0; i < run.text.size();) {
            std::size_t length = 1;
            while (i + length < run.text.size() &&
                   (static_cast<unsigned char>(run.text[i + length]) & 0xC0) == 0x80) {
                ++length;
            }
            Glyph glyph{run.text.substr(i, length), advance, height};
            if (glyph.isNewline()) {
                glyph.advance = 0;
            }
            result.push_back(std::move(glyph));
            i += length;
        }
    }
    return result;
}

struct Line {
    std::vector<Glyph> glyphs;
    double width() const {
        double total = 0;
        for (const auto& glyph : glyphs) {
            total += glyph.advance;
        }
        return total;
    }
    double height(double fallback) const {
        double tallest = 0;
        for (const auto& glyph : glyphs) {
            tallest = std::max(tallest, glyph.lineHeight);
        }
        return glyphs.empty() ? fallback : tallest;
    }
    void trimTrailingSpaces() {
        while (!glyphs.empty() && glyphs.back().isSpace()) {
            glyphs.pop_back();
        }
    }
};

// Greedy word wrap. Words are the runs between spaces; a word wider than the line breaks between
// characters; a line feed always ends a line.
std::vector<Line> layoutLines(const std::vector<Glyph>& text, double maxWidth, int maximumLines) {
    std::vector<Line> lines;
    if (text.empty()) {
        return lines;
    }
    const bool wraps = maxWidth > 0;
    Line current;
    double currentWidth = 0;
    const auto endLine = [&] {
        current.trimTrailingSpaces();
        lines.push_back(std::move(current));
        current = Line{};
        currentWidth = 0;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i].isNewline()) {
            // The line keeps the newline's height when it is otherwise empty.
            if (current.glyphs.empty()) {
                current.glyphs.push_back(text[i]);
            }
            endLine();
            ++i;
            continue;
        }
        if (text[i].isSpace()) {
            current.glyphs.push_back(text[i]);
            currentWidth += text[i].advance;
            ++i;
            continue;
        }
        std::size_t end = i;
        double wordWidth = 0;
        while (end < text.size() && !text[end].isSpace() && !text[end].isNewline()) {
            wordWidth += text[end].advance;
            ++end;
        }
        double spaceWidth = 0;
        for (auto it = current.glyphs.rbegin(); it != current.glyphs.rend() && it->isSpace(); ++it) {
            spaceWidth += it->advance;
        }
        const double used = currentWidth - spaceWidth;
        if (wraps && used > 0 && currentWidth + wordWidth > maxWidth) {
            endLine();
        }
        for (std::size_t k = i; k < end; ++k) {
            if (wraps && !current.glyphs.empty() && currentWidth + text[k].advance > maxWidth &&
                wordWidth > maxWidth) {
                endLine();
            }
            current.glyphs.push_back(text[k]);
            currentWidth += text[k].advance;
        }
        i = end;
    }
    // A text ending in a line feed has no further (empty) line.
    if (!current.glyphs.empty()) {
        endLine();
    }
    if (maximumLines > 0 && static_cast<int>(lines.size()) > maximumLines) {
        lines.resize(static_cast<std::size_t>(maximumLines));
    }
    return lines;
}

Rect boundsOf(const std::vector<Line>& lines, double fallbackHeight) {
    double width = 0;
    double height = 0;
    for (const auto& line : lines) {
        double lineWidth = 0;
        for (const auto& glyph : line.glyphs) {
            lineWidth += glyph.isNewline() ? 0 : glyph.advance;
        }
        width = std::max(width, lineWidth);
        height += line.height(fallbackHeight);
    }
    return {0, 0, width, height};
}

double firstHeight(const std::vector<TextMeasurer::Run>& runs) {
    return runs.empty() ? 0 : TextMeasurer::lineHeight(runs.front().font);
}

} // namespace

double TextMeasurer::width(std::string_view text, const Font& font) {
    return size(text, font).width;
}

Size TextMeasurer::size(std::string_view text, const Font& font) {
    return boundingRect(text, font, 0).size;
}

Rect TextMeasurer::boundingRect(std::string_view text, const Font& font, double maxWidth, int maximumLines) {
    return boundingRect(std::vector<Run>{{std::string(text), font}}, maxWidth, maximumLines);
}

Rect TextMeasurer::boundingRect(const std::vector<Run>& runs, double maxWidth, int maximumLines) {
    return boundsOf(layoutLines(glyphs(runs), maxWidth, maximumLines), firstHeight(runs));
}

std::vector<std::string> TextMeasurer::lines(std::string_view text, const Font& font, double maxWidth,
                                             int maximumLines) {
    std::vector<std::string> result;
    for (const auto& line : layoutLines(glyphs({{std::string(text), font}}), maxWidth, maximumLines)) {
        std::string joined;
        for (const auto& glyph : line.glyphs) {
            if (!glyph.isNewline()) {
                joined += glyph.bytes;
            }
        }
        result.push_back(std::move(joined));
    }
    return result;
}

std::size_t TextMeasurer::characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace ui
