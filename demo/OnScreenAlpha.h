#pragma once

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class View;
}

namespace demo {

/// The toolkit applies the end value of an animation at once; the screen reaches it over the
/// animation's time. While this lives, every view in a running fade has the alpha the screen shows
/// at this moment, so that the printed tree and the picture show what the cardholder sees (a toast
/// still on screen, a panel half faded in); the end values come back when it ends. Main thread.
class OnScreenAlpha {
public:
    OnScreenAlpha();
    ~OnScreenAlpha();
    OnScreenAlpha(const OnScreenAlpha&) = delete;
    OnScreenAlpha& operator=(const OnScreenAlpha&) = delete;

private:
    struct Held {
        std::weak_ptr<ui::View> view;
        double endAlpha = 1;
    };
    std::vector<Held> held_;
};

} // namespace demo
