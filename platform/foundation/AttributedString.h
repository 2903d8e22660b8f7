#pragma once

#include "foundation/ParagraphStyle.h"
#include "foundation/TextRange.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::inline quelvarin_platform {

/// A colour as red, green, blue and alpha, each 0...1 (sRGB).
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Rgba&) const = default;
};

/// The attributes of a stretch of text. A field left empty is not set: the view that shows the
/// text uses its own value there.
struct TextAttributes {
    std::optional<std::string> fontName;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<Rgba> color;
    /// Alignment and line breaking of the paragraphs that start in this stretch.
    std::optional<ParagraphStyle> paragraphStyle;
    /// The address a linked phrase opens.
    std::optional<std::string> link;

    /// The fields set in `other` replace these.
    void merge(const TextAttributes& other);

    bool operator==(const TextAttributes&) const = default;
};

/// Text with attributes on ranges of it. Positions are UTF-16 units, as the platform counts them.
class AttributedString {
public:
    /// A stretch of text with one set of attributes.
    struct Run {
        TextRange range;
        TextAttributes attributes;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    /// Length in UTF-16 units.
    std::size_t length() const;
    bool empty() const { return text_.empty(); }
    /// The runs in order; neighbours always differ, and together they cover the text.
    std::vector<Run> runs() const;
    /// The attributes at a UTF-16 position (none past the end).
    TextAttributes attributes(std::size_t index) const;

    void append(const AttributedString& other);
    void append(std::string_view text, const TextAttributes& attributes = {});
    /// Merges `attributes` into every run of `range`; false, and nothing changes, when the range
    /// lies outside the text.
    bool addAttributes(const TextAttributes& attributes, TextRange range);
    /// Replaces the attributes of `range`; false when the range lies outside the text.
    bool setAttributes(const TextAttributes& attributes, TextRange range);

    bool operator==(const AttributedString&) const = default;

private:
    struct Piece {
        std::size_t length = 0;
        TextAttributes attributes;

        bool operator==(const Piece&) const = default;
    };

    /// Splits pieces so that one starts at `index`; returns the index of that piece.
    std::size_t splitAt(std::size_t index);
    template <class Change>
    bool change(TextRange range, Change change);
    void coalesce();

    std::string text_;
    std::vector<Piece> pieces_;
};

} // namespace foundation::inline quelvarin_platform
