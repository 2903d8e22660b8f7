#pragma once

#include "ui/gestures/TouchResponder.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class Label;

/// A titled area the toolkit's own screens use as a button (alert actions, tab bar items, bar
/// button items): it shows its title centred and runs `onTap` when a touch ends inside it.
class ActionView : public View, public TouchResponder {
    FOUNDATION_OBJECT(ActionView)
public:
    /// Run by a tap (never by code that changes the view).
    std::function<void(ActionView&)> onTap;

    std::optional<std::string> title() const;
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// What a touch that ends inside the view does (the event path calls it): runs `onTap` when
    /// enabled, keeping the view alive meanwhile. False when the view is disabled.
    bool performTap();

    std::optional<std::string> visibleText() const override;

    // A touch on it is its own, like a control's.
    bool touchBegan(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override {}
    bool letsOuterTapRecognizersBegin() const override { return false; }

protected:
    explicit ActionView(const Rect& frame = {});
    void didCreate() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<Label> titleLabel_;
    bool enabled_ = true;
};

} // namespace ui::inline quelvarin_platform
