/*
 * Builds alert actions through `make` and runs their handler.
 */
#include "ui/controllers/AlertAction.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<AlertAction> AlertAction::create(std::optional<std::string> title, Style style,
                                                 Handler handler) {
    return make<AlertAction>(std::move(title), style, std::move(handler));
}

void AlertAction::runHandler() {
    if (!handler_) {
        return;
    }
    const auto keep = sharedAs<AlertAction>();
    // The copied handler and `keep` stay alive even if the call drops the last outside owner.
    const auto handler = handler_;
    handler(*this);
}

} // namespace ui::inline quelvarin_platform
