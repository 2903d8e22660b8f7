#pragma once

#include "ui/controllers/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

class AlertAction;
class AlertView;

/// A modal alert: title, message and actions, shown over the presenter (which stays visible and
/// gets no appearance callbacks) with a cross-dissolve. A tap on an action dismisses the alert,
/// animated, and runs the action's handler once the dismissal has ended; later taps do nothing.
class AlertController : public ViewController {
    FOUNDATION_OBJECT(AlertController)
public:
    enum class Style { actionSheet = 0, alert = 1 };

    static std::shared_ptr<AlertController>
    create(std::optional<std::string> title, std::optional<std::string> message, Style style = Style::alert);

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    Style preferredStyle() const { return style_; }
    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    /// The alert's view (loads it).
    std::shared_ptr<AlertView> alertView();

protected:
    AlertController(std::optional<std::string> message, Style style);
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void refresh();
    void actionTapped(const std::shared_ptr<AlertAction>& action);

    std::optional<std::string> message_;
    Style style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    bool actionTaken_ = false;
};

} // namespace ui::inline quelvarin_platform
