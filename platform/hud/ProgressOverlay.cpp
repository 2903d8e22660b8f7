#include "hud/ProgressOverlay.h"

#include "foundation/Shared.h"

namespace hud {

ProgressOverlay& ProgressOverlay::shared() { return foundation::sharedInstance<ProgressOverlay>(); }

void ProgressOverlay::show(const std::string& title) {
    visible_ = true;
    title_ = title;
    ++showCount_;
}

void ProgressOverlay::dismiss() {
    if (!visible_) {
        return;
    }
    visible_ = false;
    ++dismissCount_;
}

} // namespace hud
