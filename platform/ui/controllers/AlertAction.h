#pragma once

#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

/// One button of an alert: its title, style and what a tap does (after the alert is dismissed).
class AlertAction : public foundation::Object {
    FOUNDATION_OBJECT(AlertAction)
public:
    enum class Style { defaultStyle = 0, cancel = 1, destructive = 2 };
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> create(std::optional<std::string> title, Style style,
                                               Handler handler = {});

    const std::optional<std::string>& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    /// Runs the handler, if any, keeping the action alive meanwhile.
    void runHandler();

protected:
    AlertAction(std::optional<std::string> title, Style style, Handler handler)
        : title_(std::move(title))
        , style_(style)
        , handler_(std::move(handler)) {}

private:
    std::optional<std::string> title_;
    Style style_;
    Handler handler_;
    bool enabled_ = true;
};

} // namespace ui::inline quelvarin_platform
