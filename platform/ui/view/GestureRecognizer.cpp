#include "ui/view/GestureRecognizer.h"

#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

Point GestureRecognizer::location(const std::shared_ptr<View>& view) const {
    return view ? view->convertFrom(locationInWindow_, nullptr) : locationInWindow_;
}

void GestureRecognizer::setState(State state) {
    state_ = state;
    if (state == State::possible || state == State::failed) {
        return;
    }
    // Keep the recogniser alive while its actions run (an action may remove it from its view).
    const auto keep = sharedAs<GestureRecognizer>();
    const auto actions = actions_;
    for (const auto& action : actions) {
        if (action) {
            action(*this);
        }
    }
}

} // namespace ui::inline quelvarin_platform
