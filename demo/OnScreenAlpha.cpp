#include "OnScreenAlpha.h"

#include "dispatch/RunLoop.h"
#include "ui/animation/Animation.h"
#include "ui/view/View.h"

#include <algorithm>

namespace demo {

namespace {

/// How far along its curve an animation is after `progress` (0 to 1) of its time.
double eased(ui::AnimationOptions options, double progress) {
    using ui::AnimationOptions;
    if (contains(options, AnimationOptions::curveLinear)) {
        return progress;
    }
    if (contains(options, AnimationOptions::curveEaseIn)) {
        return progress * progress;
    }
    if (contains(options, AnimationOptions::curveEaseOut)) {
        return 1 - (1 - progress) * (1 - progress);
    }
    return progress * progress * (3 - 2 * progress);
}

} // namespace

OnScreenAlpha::OnScreenAlpha() {
    const double now = dispatch::main().now();
    ui::Animator::shared().performWithoutAnimation([&] {
        for (const auto& animation : ui::Animator::shared().running()) {
            // Before its delay has passed the view still shows where it came from.
            const double start = animation->endTime() - animation->duration();
            const double progress =
                animation->duration() > 0 ? std::clamp((now - start) / animation->duration(), 0.0, 1.0) : 1.0;
            for (const auto& change : animation->changes()) {
                const auto view = change.view.lock();
                const auto* from = std::get_if<double>(&change.from);
                const auto* to = std::get_if<double>(&change.to);
                if (change.property != "alpha" || !view || !from || !to) {
                    continue;
                }
                held_.push_back({view, view->alpha()});
                view->setAlpha(*from + (*to - *from) * eased(animation->options(), progress));
            }
        }
    });
}

OnScreenAlpha::~OnScreenAlpha() {
    ui::Animator::shared().performWithoutAnimation([&] {
        // Last set first, so that a view two fades touched gets its own end value back.
        for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
            if (const auto view = held->view.lock()) {
                view->setAlpha(held->endAlpha);
            }
        }
    });
}

} // namespace demo
