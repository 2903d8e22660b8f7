/*
 * Lays out text blocks into positioned lines. Each run's text is split into UTF-8 characters whose
 * advances come from shaping each paragraph with the run's font face, or half the point size when
 * no face is found. Paragraphs, split at line feeds, are wrapped by words or by characters. The
 * block then decides how many lines to show from maximumLines and the area's height. Each shown
 * line is cut or truncated as its break mode says, regrouped into one piece per run, reshaped to
 * get its width, and placed by alignment and vertical placement. The measuring helpers build a
 * block with no height limit and reuse the same layout.
 */
#include "ui/graphics/TextMeasurer.h"

#include "ui/graphics/FontFace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::inline quelvarin_platform {

namespace {

// Slack for floating-point comparisons, so text that exactly fills a width is not broken by
// rounding.
constexpr double tolerance = 1e-6;

// Counts the lead byte plus the continuation bytes (10xxxxxx) that follow; e.g. a two-byte "é"
// gives 2. Stops at the end of the text.
std::size_t codePointLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// Width of `text` (no line feeds) set in `run`'s face, as the renderer draws it.
double shapedWidth(std::string_view text, const TextRun& run) {
    const FontFace* face = FontFace::forFont(run.font, run.italic);
    if (!face) {
        // Without a face, each character is half the point size; e.g. 4 characters at 16 pt give
        // 32.
        return static_cast<double>(TextMeasurer::characterCount(text)) * run.font.pointSize() / 2;
    }
    double width = 0;
    for (const auto& glyph : face->shape(text, run.font.pointSize())) {
        width += glyph.advance;
    }
    return width;
}

// One character of a block: its bytes in the joined text, its run and its shaped advance.
struct Character {
    std::size_t byte = 0;
    std::size_t length = 0;
    std::size_t run = 0;
    double advance = 0;
    bool isSpace = false;
    bool isNewline = false;
};

struct Characters {
    std::string text;
    std::vector<Character> list;
};

// Each glyph's advance belongs to the first character of its cluster, so a line's characters
// add up to the shaped width of the line.
void addCharacters(const TextRun& run, std::size_t index, Characters& into) {
    const std::string_view text = run.text;
    const std::size_t base = into.text.size();
    into.text += run.text;
    const FontFace* face = FontFace::forFont(run.font, run.italic);
    std::vector<double> byByte(text.size(), 0);
    for (std::size_t start = 0; start < text.size();) {
        // Shapes one line-feed-free paragraph at a time; a line feed gets no glyph and so no
        // advance.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (face) {
            for (const auto& glyph : face->shape(text.substr(start, end - start), run.font.pointSize())) {
                // A glyph's cluster is its byte offset within the paragraph, clamped to the
                // paragraph's last byte. Glyphs that share a cluster add up on that byte.
                byByte[start + std::min<std::size_t>(glyph.cluster, end - start - 1)] += glyph.advance;
            }
        }
        // Skips past the line feed. Without a further line feed, find gives npos, end becomes
        // size, and start moves past the end to stop the loop.
        start = end + 1;
    }
    for (std::size_t at = 0; at < text.size();) {
        Character character{base + at, codePointLength(text, at), index};
        character.isNewline = text[at] == '\n';
        character.isSpace = text[at] == ' ';
        for (std::size_t b = at; b < at + character.length; ++b) {
            // Sums every byte of the code point. The advance lands on the cluster's first byte, so
            // the other bytes add 0.
            character.advance += byByte[b];
        }
        // Matches the fallback in shapedWidth, so measured and drawn widths agree without a face.
        if (!face && !character.isNewline) {
            character.advance = run.font.pointSize() / 2;
        }
        into.list.push_back(character);
        at += character.length;
    }
}

using Range = std::pair<std::size_t, std::size_t>;

std::size_t trimmedEnd(const std::vector<Character>& all, std::size_t from, std::size_t to) {
    // Spaces at a break belong to neither line: this range is trimmed, and the next line starts at
    // the word.
    while (to > from && all[to - 1].isSpace) {
        --to;
    }
    return to;
}

// Greedy word wrap of a paragraph: words are the runs between spaces; a word wider than the line
// breaks between characters.
std::vector<Range> wrapWords(const std::vector<Character>& all, std::size_t from, std::size_t to,
                             double width) {
    std::vector<Range> lines;
    std::size_t start = from;
    double used = 0;
    const auto endLine = [&](std::size_t at) {
        lines.push_back({start, trimmedEnd(all, start, at)});
        start = at;
        used = 0;
    };
    for (std::size_t i = from; i < to;) {
        if (all[i].isSpace) {
            // Spaces add to the used width but never cause a break themselves.
            used += all[i++].advance;
            continue;
        }
        std::size_t end = i;
        double word = 0;
        for (; end < to && !all[end].isSpace; ++end) {
            word += all[end].advance;
        }
        double spaces = 0;
        // Sums the spaces just before this word since the line began.
        for (std::size_t k = i; k > start && all[k - 1].isSpace; --k) {
            spaces += all[k - 1].advance;
        }
        // Breaks before the word only if the line holds more than spaces and the word overflows;
        // e.g. width 100, used 90 (80 text + 10 space) and word 20 give 110 > 100, so a new line
        // starts. Leading spaces alone never break, so they stay with the first word.
        if (used - spaces > 0 && used + word > width + tolerance) {
            endLine(i);
        }
        for (std::size_t k = i; k < end; ++k) {
            // A word wider than the whole line is split between characters; e.g. 25 characters of
            // 10 at width 100 give pieces of 10, 10 and 5.
            if (k > start && word > width + tolerance && used + all[k].advance > width + tolerance) {
                endLine(k);
            }
            used += all[k].advance;
        }
        i = end;
    }
    // The last line is always added, so an empty paragraph yields one empty range.
    lines.push_back({start, trimmedEnd(all, start, to)});
    return lines;
}

std::vector<Range> wrapCharacters(const std::vector<Character>& all, std::size_t from, std::size_t to,
                                  double width) {
    std::vector<Range> lines;
    std::size_t start = from;
    double used = 0;
    for (std::size_t k = from; k < to; ++k) {
        // k > start keeps at least one character per line, even one wider than the width.
        if (k > start && used + all[k].advance > width + tolerance) {
            lines.push_back({start, trimmedEnd(all, start, k)});
            start = k;
            used = 0;
        }
        used += all[k].advance;
    }
    lines.push_back({start, trimmedEnd(all, start, to)});
    return lines;
}

// A line before it is shaped: its characters, with "…" where truncation put it.
struct Slice {
    std::string bytes;
    std::size_t run = 0;
    double advance = 0;
};
using Slices = std::vector<Slice>;

double widthOf(const Slices& slices) {
    double width = 0;
    for (const auto& slice : slices) {
        width += slice.advance;
    }
    return width;
}

// How many slices from the front (or the back) fit in `width`.
std::size_t fittingCount(const Slices& slices, double width, bool fromBack) {
    double used = 0;
    std::size_t count = 0;
    for (; count < slices.size(); ++count) {
        const auto& slice = slices[fromBack ? slices.size() - 1 - count : count];
        // Stops at the first slice that does not fit; later, narrower slices are not tried.
        if (used + slice.advance > width + tolerance) {
            break;
        }
        used += slice.advance;
    }
    return count;
}

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::byTruncatingTail || mode == LineBreakMode::byTruncatingHead ||
           mode == LineBreakMode::byTruncatingMiddle;
}

// Ends a line as its mode says when it is wider than `width`, or when `more` text follows that
// the block does not show.
Slices fitted(Slices slices, double width, LineBreakMode mode, bool more, const std::vector<TextRun>& runs) {
    const bool tooWide = widthOf(slices) > width + tolerance;
    // A line that fits is returned unchanged, unless hidden text follows and the mode truncates.
    // In that case it gets an ellipsis anyway.
    if (!tooWide && !(more && truncates(mode))) {
        return slices;
    }
    if (!truncates(mode)) {
        // Wrapping modes drop the slices that do not fit. Clipping keeps them all and leaves the
        // overflow to clipping when drawn.
        if (mode != LineBreakMode::byClipping) {
            slices.resize(fittingCount(slices, width, false));
        }
        return slices;
    }
    // When hidden text follows, the ellipsis always goes at the tail, whatever truncating mode is
    // set.
    const bool atTail = more || mode == LineBreakMode::byTruncatingTail;
    // The ellipsis takes the run of the text next to it, so it is shaped in that run's font.
    const std::size_t near = slices.empty() ? 0 : (atTail ? slices.back().run : slices.front().run);
    const Slice mark{TextMeasurer::ellipsis, near,
                     runs.empty() ? 0 : shapedWidth(TextMeasurer::ellipsis, runs[near])};
    // e.g. width 100 with a 12-wide ellipsis leaves 88 for text; the room never goes below 0.
    const double room = std::max(0.0, width - mark.advance);
    Slices result;
    if (atTail) {
        result.assign(slices.begin(),
                      slices.begin() + static_cast<std::ptrdiff_t>(fittingCount(slices, room, false)));
        // Trailing spaces are dropped so that the ellipsis follows the last visible character.
        while (!result.empty() && result.back().bytes == " ") {
            result.pop_back();
        }
        result.push_back(mark);
    } else if (mode == LineBreakMode::byTruncatingHead) {
        result.push_back(mark);
        const std::size_t kept = fittingCount(slices, room, true);
        result.insert(result.end(), slices.end() - static_cast<std::ptrdiff_t>(kept), slices.end());
    } else {
        // The middle goes: characters are kept from either end in turn while they fit.
        std::size_t head = 0;
        std::size_t tail = 0;
        double used = 0;
        // Alternates front and back; e.g. ten 10-wide slices with room 45 take front, back, front,
        // back (40). The next front would make 50, so head = 2 and tail = 2.
        for (bool front = true; head + tail < slices.size(); front = !front) {
            const auto& next = front ? slices[head] : slices[slices.size() - 1 - tail];
            if (used + next.advance > room + tolerance) {
                break;
            }
            used += next.advance;
            ++(front ? head : tail);
        }
        result.assign(slices.begin(), slices.begin() + static_cast<std::ptrdiff_t>(head));
        // The ellipsis takes the run of the last kept head character, or the run chosen above when
        // nothing is kept.
        result.push_back({TextMeasurer::ellipsis, head > 0 ? slices[head - 1].run : near, mark.advance});
        result.insert(result.end(), slices.end() - static_cast<std::ptrdiff_t>(tail), slices.end());
    }
    return result;
}

// One paragraph's lines, before the block decides how many it shows.
struct PendingLine {
    Range range;
    ParagraphStyle style;
    double height = 0;
};

ParagraphStyle styleOf(const TextBlock& block, const Characters& text, std::size_t from, std::size_t to) {
    // The first character of the paragraph, through its line feed (i <= to), whose run has a
    // paragraph style decides. Otherwise the block's style is used.
    for (std::size_t i = from; i <= to && i < text.list.size(); ++i) {
        if (const auto& style = block.runs[text.list[i].run].paragraphStyle) {
            return *style;
        }
    }
    return block.paragraphStyle;
}

double heightOf(const TextBlock& block, const Characters& text, Range range, std::size_t paragraphEnd) {
    double height = 0;
    for (std::size_t i = range.first; i < range.second; ++i) {
        // A line is as tall as the tallest line height among its characters' fonts.
        height = std::max(height, TextMeasurer::lineHeight(block.runs[text.list[i].run].font));
    }
    if (range.first == range.second) {
        // An empty line is as tall as the font of the line feed that ends it.
        const std::size_t at = std::min(paragraphEnd, text.list.size() - 1);
        height = TextMeasurer::lineHeight(block.runs[text.list[at].run].font);
    }
    return height;
}

std::vector<PendingLine> wrapped(const TextBlock& block, const Characters& text) {
    std::vector<PendingLine> lines;
    const double width =
        block.wraps && block.area.width() > 0 ? block.area.width() : std::numeric_limits<double>::infinity();
    const auto& all = text.list;
    for (std::size_t from = 0; from < all.size();) {
        std::size_t to = from;
        while (to < all.size() && !all[to].isNewline) {
            ++to;
        }
        const ParagraphStyle style = styleOf(block, text, from, to);
        const auto ranges = style.lineBreakMode == LineBreakMode::byCharWrapping
                                ? wrapCharacters(all, from, to, width)
                                : wrapWords(all, from, to, width);
        for (const auto& range : ranges) {
            lines.push_back({range, style, heightOf(block, text, range, to)});
        }
        // Skips the line feed. A trailing line feed adds no empty paragraph after it, while
        // "a\n\nb" gives three paragraphs, the middle one empty.
        from = to + 1;
    }
    return lines;
}

std::size_t shownCount(const TextBlock& block, const std::vector<PendingLine>& lines) {
    std::size_t shown = lines.size();
    if (block.maximumLines > 0) {
        shown = std::min(shown, static_cast<std::size_t>(block.maximumLines));
    }
    if (block.limitToArea) {
        double height = 0;
        std::size_t fit = 0;
        // The first line is always kept, even if taller than the area; more follow while the total
        // still fits. e.g. area height 50 with 20-high lines shows 2.
        while (fit < shown && (fit == 0 || height + lines[fit].height <= block.area.height() + tolerance)) {
            height += lines[fit++].height;
        }
        shown = fit;
    }
    return shown;
}

double alignedX(const TextBlock& block, TextAlignment alignment, double width) {
    if (alignment == TextAlignment::natural || alignment == TextAlignment::justified) {
        // Natural and justified both follow the block's direction; justified text is placed like
        // natural text.
        alignment = block.rightToLeft ? TextAlignment::right : TextAlignment::left;
    }
    switch (alignment) {
    case TextAlignment::center:
        // Centred; a line wider than the area gets a negative offset and overhangs both sides.
        return block.area.x() + (block.area.width() - width) / 2;
    case TextAlignment::right:
        return block.area.maxX() - width;
    default:
        return block.area.x();
    }
}

TextBlock blockOf(std::vector<TextRun> runs, double maxWidth, int maximumLines,
                  LineBreakMode mode = LineBreakMode::byWordWrapping) {
    TextBlock block;
    block.runs = std::move(runs);
    // Measuring blocks have zero height and limitToArea off, so only maximumLines limits the
    // lines. A maxWidth of 0 or less turns wrapping off.
    block.area = {0, 0, std::max(0.0, maxWidth), 0};
    block.maximumLines = maximumLines;
    block.limitToArea = false;
    block.wraps = maxWidth > 0;
    block.paragraphStyle = {TextAlignment::left, mode};
    return block;
}

} // namespace

std::string TextMeasurer::Line::text() const {
    std::string all;
    for (const auto& piece : pieces) {
        all += piece.text;
    }
    return all;
}

std::vector<TextMeasurer::Line> TextMeasurer::layout(const TextBlock& block) {
    Characters text;
    for (std::size_t i = 0; i < block.runs.size(); ++i) {
        addCharacters(block.runs[i], i, text);
    }
    const auto pending = wrapped(block, text);
    const std::size_t shown = shownCount(block, pending);
    // Fitting uses the area width even when wraps is false, so a single-line block is still cut or
    // truncated at its width.
    const double width =
        block.area.width() > 0 ? block.area.width() : std::numeric_limits<double>::infinity();

    std::vector<Line> lines;
    double total = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& line = pending[i];
        Slices slices;
        for (std::size_t k = line.range.first; k < line.range.second; ++k) {
            const auto& character = text.list[k];
            slices.push_back(
                {text.text.substr(character.byte, character.length), character.run, character.advance});
        }
        // Only the last shown line, and only when some lines are hidden, gets the ellipsis for
        // more text.
        const bool more = i + 1 == shown && shown < pending.size();
        slices = fitted(std::move(slices), width, line.style.lineBreakMode, more, block.runs);
        Line laid;
        for (const auto& slice : slices) {
            // Consecutive slices of the same run merge into one piece; an ellipsis joins the piece
            // of its run.
            if (laid.pieces.empty() || laid.pieces.back().run != slice.run) {
                laid.pieces.push_back({"", slice.run, 0});
            }
            laid.pieces.back().text += slice.bytes;
        }
        double lineWidth = 0;
        for (auto& piece : laid.pieces) {
            // The line width comes from reshaping each piece as a whole, including any ellipsis.
            piece.width = shapedWidth(piece.text, block.runs[piece.run]);
            lineWidth += piece.width;
        }
        // y is first relative to the first line and is shifted by the block's top afterwards.
        laid.frame = {alignedX(block, line.style.alignment, lineWidth), total, lineWidth, line.height};
        total += line.height;
        lines.push_back(std::move(laid));
    }
    const double top =
        block.area.y() +
        (block.vertical == TextBlock::VerticalPlacement::center ? (block.area.height() - total) / 2 : 0);
    for (auto& line : lines) {
        line.frame.origin.y += top;
    }
    return lines;
}

Rect TextMeasurer::boundingRect(const TextBlock& block) {
    const auto lines = layout(block);
    if (lines.empty()) {
        // No runs, or only empty text, give a zero size at the area's origin.
        return {block.area.origin, {0, 0}};
    }
    double width = 0;
    double height = 0;
    for (const auto& line : lines) {
        // The width is the widest line and the height is the sum of all line heights.
        width = std::max(width, line.frame.width());
        height += line.frame.height();
    }
    return {block.area.origin, {width, height}};
}

double TextMeasurer::width(std::string_view text, const Font& font) {
    return size(text, font).width;
}

Size TextMeasurer::size(std::string_view text, const Font& font) {
    // maxWidth 0 turns wrapping off, so each paragraph measures as one line.
    return boundingRect(text, font, 0).size;
}

Rect TextMeasurer::boundingRect(std::string_view text, const Font& font, double maxWidth, int maximumLines) {
    return boundingRect(std::vector<Run>{Run(std::string(text), font)}, maxWidth, maximumLines);
}

Rect TextMeasurer::boundingRect(const std::vector<Run>& runs, double maxWidth, int maximumLines,
                                LineBreakMode mode) {
    return boundingRect(blockOf(runs, maxWidth, maximumLines, mode));
}

std::vector<std::string> TextMeasurer::lines(std::string_view text, const Font& font, double maxWidth,
                                             int maximumLines) {
    std::vector<std::string> result;
    for (const auto& line : layout(blockOf({Run(std::string(text), font)}, maxWidth, maximumLines))) {
        result.push_back(line.text());
    }
    return result;
}

std::size_t TextMeasurer::characterCount(std::string_view text) {
    // Counts the bytes that are not UTF-8 continuation bytes, one per code point.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t TextMeasurer::characterIndex(std::string_view line, const Font& font, double x) {
    Characters text;
    addCharacters(Run(std::string(line), font), 0, text);
    double start = 0;
    for (std::size_t i = 0; i < text.list.size(); ++i) {
        // Returns the character whose advance span holds x; e.g. advances 10, 10, 10 with x = 15
        // give 1. A negative x gives 0, and x past the end gives the character count.
        if (x < start + text.list[i].advance) {
            return i;
        }
        start += text.list[i].advance;
    }
    return text.list.size();
}

} // namespace ui::inline quelvarin_platform
