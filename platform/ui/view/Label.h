#pragma once

#include "foundation/AttributedString.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/graphics/TextMeasurerCache.h"
#include "ui/view/TextTypes.h"
#include "ui/view/View.h"

#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// A read-only text. Its intrinsic size is the text rectangle at an unlimited width for its line
/// count (see TextMeasurer), each side rounded up to a whole point. Measurements are kept keyed on
/// their whole input (TextMeasurerCache), so layout passes that change nothing of a label do not
/// measure it again.
class Label : public View {
    FOUNDATION_OBJECT(Label)
public:
    const std::optional<std::string>& text() const { return text_; }
    /// Sets plain text (and drops attributed runs).
    void setText(std::optional<std::string> text);
    /// Styled text; setting it replaces `text` with its characters. Empty after `setText`.
    const std::optional<foundation::AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<foundation::AttributedString> text);
    /// The text as measured: runs of one font each (a run without a font attribute, or whose named
    /// font is not installed, uses the label's font at the run's size, bold when marked bold); a
    /// secret laid out as the mask (`laidOutAsMask`) measures as the mask in its first run's font.
    std::vector<TextMeasurer::Run> measuredRuns() const;
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    /// Black (the label colour) by default.
    std::optional<Color> textColor() const { return textColor_; }
    void setTextColor(std::optional<Color> color) { textColor_ = std::move(color); }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    /// 0 means as many lines as needed.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) { lineBreakMode_ = mode; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Width at which a multi-line label wraps for its intrinsic size (0: no limit).
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    /// The rectangle the text takes inside `bounds` with at most `numberOfLines` lines (0: any).
    /// Subclasses may inset or move it; the intrinsic size goes through it.
    virtual Rect textRect(const Rect& bounds, int numberOfLines) const;
    /// Draws the text in `rect` (subclasses may inset the rectangle and call the base).
    virtual void drawText(const Rect& rect);

    Size intrinsicContentSize() const override;
    /// A label of several lines (or any number) without a preferred maximum width wraps at the
    /// width layout gives it: its height there. One-line labels and those with a preferred
    /// width do not depend on the width.
    double intrinsicHeightForWidth(double width) const override;
    Size sizeThatFits(Size size) const override;
    std::optional<std::string> visibleText() const override { return text_; }
    std::vector<std::string> dumpAttributes() const override;
    void draw(const Rect& rect) override;

protected:
    Label();
    explicit Label(const Rect& frame);

private:
    Rect measure(double maxWidth, int lines) const;

    std::optional<std::string> text_;
    std::optional<foundation::AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    std::optional<Color> textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    bool enabled_ = true;
    double preferredMaxLayoutWidth_ = 0;
    mutable TextMeasurerCache measurements_;
};

} // namespace ui::inline quelvarin_platform
