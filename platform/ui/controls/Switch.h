#pragma once

#include "ui/controls/Control.h"

#include <optional>

namespace ui::inline quelvarin_platform {

/// An on/off switch, 51 × 31 points. A user's tap flips it and sends value-changed; `setOn` from
/// code sends nothing.
class Switch : public Control {
    FOUNDATION_OBJECT(Switch)
public:
    static constexpr Size defaultSize{51, 31};

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    /// True when the last change asked for animation.
    bool lastChangeWasAnimated() const { return lastAnimated_; }
    /// Colour of the track while on (the platform's green when none).
    std::optional<Color> onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<Color> color) { onTintColor_ = std::move(color); }
    /// Colour of the knob (white when none).
    std::optional<Color> thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> color) { thumbTintColor_ = std::move(color); }

    Size intrinsicContentSize() const override { return defaultSize; }
    Size sizeThatFits(Size size) const override;
    std::vector<std::string> dumpAttributes() const override;

protected:
    Switch();
    explicit Switch(const Rect& frame);
    /// The user's toggle: flips, then value-changed and primary-action-triggered.
    void didTapInside() override;

private:
    bool on_ = false;
    bool lastAnimated_ = false;
    std::optional<Color> onTintColor_;
    std::optional<Color> thumbTintColor_;
};

} // namespace ui::inline quelvarin_platform
