#include "render/TextLayout.h"

#include "ui/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace ui::render {

namespace {

// One character (code point) of a line and the run it comes from.
struct Glyph {
    std::string bytes;
    std::size_t run = 0;
};

using Glyphs = std::vector<Glyph>;

std::size_t codePointLength(const std::string& text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// The characters of `text[from, from + length)`, each with the run that holds its first byte.
Glyphs glyphsOf(const std::string& text, std::size_t from, std::size_t length,
                const std::vector<std::size_t>& runStarts) {
    Glyphs glyphs;
    for (std::size_t at = from; at < from + length && at < text.size();) {
        const std::size_t size = codePointLength(text, at);
        const auto run = static_cast<std::size_t>(std::upper_bound(runStarts.begin(), runStarts.end(), at) -
                                                  runStarts.begin() - 1);
        glyphs.push_back({text.substr(at, size), run});
        at += size;
    }
    return glyphs;
}

Glyphs range(const Glyphs& glyphs, std::size_t from, std::size_t count) {
    from = std::min(from, glyphs.size());
    count = std::min(count, glyphs.size() - from);
    return Glyphs(glyphs.begin() + static_cast<std::ptrdiff_t>(from),
                  glyphs.begin() + static_cast<std::ptrdiff_t>(from + count));
}

Glyphs joined(Glyphs first, const Glyphs& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Glyph ellipsisNear(const Glyphs& glyphs, bool atEnd) {
    const std::size_t run = glyphs.empty() ? 0 : (atEnd ? glyphs.back().run : glyphs.front().run);
    return {TextLayout::ellipsis, run};
}

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::byTruncatingTail || mode == LineBreakMode::byTruncatingHead ||
           mode == LineBreakMode::byTruncatingMiddle;
}

// Cuts `glyphs` to `capacity` characters. `more` says text follows that the line cannot show (the
// last line of a cut block): then a truncating mode shows "…" at the end even when the line
// itself fits.
Glyphs fitted(const Glyphs& glyphs, std::size_t capacity, LineBreakMode mode, bool more) {
    const bool tooWide = glyphs.size() > capacity;
    if (!tooWide && !(more && truncates(mode))) {
        return glyphs;
    }
    if (!truncates(mode) || capacity == 0) {
        return range(glyphs, 0, capacity);
    }
    const std::size_t kept = capacity - 1;
    // A block cut after this line always ends in "…", whatever the mode asks of a single line.
    if (more || mode == LineBreakMode::byTruncatingTail) {
        return joined(range(glyphs, 0, std::min(kept, glyphs.size())), {ellipsisNear(glyphs, true)});
    }
    if (mode == LineBreakMode::byTruncatingHead) {
        return joined({ellipsisNear(glyphs, false)}, range(glyphs, glyphs.size() - kept, kept));
    }
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    return joined(joined(range(glyphs, 0, head), {ellipsisNear(range(glyphs, 0, head), true)}),
                  range(glyphs, glyphs.size() - tail, tail));
}

TextLayout::Line lineOf(const Glyphs& glyphs, const std::vector<TextBlock::Run>& runs,
                        double fallbackHeight) {
    TextLayout::Line line;
    line.height = glyphs.empty() ? fallbackHeight : 0;
    for (const auto& glyph : glyphs) {
        const Font& font = runs[glyph.run].font;
        line.height = std::max(line.height, TextMeasurer::lineHeight(font));
        line.width += TextMeasurer::advance(font);
        if (line.pieces.empty() || line.pieces.back().run != glyph.run) {
            line.pieces.push_back({"", glyph.run});
        }
        line.pieces.back().text += glyph.bytes;
    }
    return line;
}

} // namespace

std::string TextLayout::Line::text() const {
    std::string all;
    for (const auto& piece : pieces) {
        all += piece.text;
    }
    return all;
}

std::vector<TextLayout::Line> TextLayout::layout(const TextBlock& block) {
    std::string full;
    std::vector<std::size_t> runStarts;
    for (const auto& run : block.runs) {
        runStarts.push_back(full.size());
        full += run.text;
    }
    if (full.empty()) {
        return {};
    }
    // The model's advance depends on the point size only, so the first run's font wraps a text
    // whose runs share one size exactly as the model does.
    const Font& font = block.runs.front().font;
    const double lineHeight = TextMeasurer::lineHeight(font);
    const auto wrapped = TextMeasurer::lines(full, font, block.wraps ? block.area.width() : 0);

    std::size_t limit = block.maximumLines > 0 ? static_cast<std::size_t>(block.maximumLines) : 0;
    if (block.limitToArea && lineHeight > 0) {
        const auto fit =
            static_cast<std::size_t>(std::max(1.0, std::floor(block.area.height() / lineHeight + 1e-6)));
        limit = limit == 0 ? fit : std::min(limit, fit);
    }
    const bool cut = limit > 0 && wrapped.size() > limit;
    const std::size_t shown = cut ? limit : wrapped.size();
    const double advance = TextMeasurer::advance(font);
    const auto capacity = static_cast<std::size_t>(
        advance > 0 ? std::max(0.0, std::floor(block.area.width() / advance + 1e-6)) : 0.0);

    std::vector<Line> lines;
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        // Wrapped lines are pieces of the text in order; the spaces and line feeds between them
        // were dropped.
        const std::size_t found = full.find(wrapped[i], cursor);
        const std::size_t start = found == std::string::npos ? cursor : found;
        Glyphs glyphs = glyphsOf(full, start, wrapped[i].size(), runStarts);
        cursor = start + wrapped[i].size();
        const bool last = i + 1 == shown;
        glyphs = fitted(glyphs, capacity, block.lineBreakMode, last && cut);
        lines.push_back(lineOf(glyphs, block.runs, lineHeight));
    }
    return lines;
}

} // namespace ui::render
