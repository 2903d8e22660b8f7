/*
 * Declares a spinner view whose style picks its size, whose animating and hidesWhenStopped flags
 * drive its hidden state, and which keeps an optional colour.
 */
#pragma once

#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

/// A spinner. With `hidesWhenStopped` (the default) it is hidden while it is not animating.
class ActivityIndicatorView : public View {
    FOUNDATION_OBJECT(ActivityIndicatorView)
public:
    enum class Style { medium, large, white, whiteLarge, gray };

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    Style style() const { return style_; }
    // Only stores the style; the bounds and the intrinsic size are not updated.
    void setStyle(Style style) { style_ = style; }
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = std::move(color); }

    Size intrinsicContentSize() const override;

protected:
    explicit ActivityIndicatorView(Style style = Style::medium);

private:
    Style style_ = Style::medium;
    // Starts false, which the constructor's hidden state matches.
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    std::optional<Color> color_;
};

} // namespace ui::inline quelvarin_platform
