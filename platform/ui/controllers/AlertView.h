#pragma once

#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

class ActionView;
class AlertAction;
class Label;

/// The view of an alert: the screen dimmed behind a centred panel with the title, the message and
/// one button per action (two actions side by side, otherwise one under the other).
class AlertView : public View {
    FOUNDATION_OBJECT(AlertView)
public:
    static constexpr double panelWidth = 270;
    static constexpr double buttonHeight = 44;

    /// Run by a tap on an action's button.
    std::function<void(const std::shared_ptr<AlertAction>&)> onAction;

    void configure(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::vector<std::shared_ptr<AlertAction>>& actions);
    const std::shared_ptr<View>& panel() const { return panel_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& messageLabel() const { return messageLabel_; }
    /// The buttons, in the order of the actions.
    const std::vector<std::shared_ptr<ActionView>>& actionViews() const { return buttons_; }

protected:
    explicit AlertView(const Rect& frame)
        : View(frame) {}
    void didCreate() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<ActionView>> buttons_;
};

} // namespace ui::inline quelvarin_platform
