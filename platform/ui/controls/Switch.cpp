#include "ui/controls/Switch.h"

namespace ui::inline quelvarin_platform {

Switch::Switch()
    : Control(Rect{{0, 0}, defaultSize}) {}

// The platform keeps a switch at its own size whatever frame it is given.
Switch::Switch(const Rect& frame)
    : Control(Rect{frame.origin, defaultSize}) {}

void Switch::setOn(bool on, bool animated) {
    on_ = on;
    lastAnimated_ = animated;
}

Size Switch::sizeThatFits(Size size) const {
    (void)size;
    return defaultSize;
}

void Switch::didTapInside() {
    Control::didTapInside();
    setOn(!on_, true);
    sendActions(ControlEvents::valueChanged | ControlEvents::primaryActionTriggered);
}

std::vector<std::string> Switch::dumpAttributes() const {
    auto attributes = Control::dumpAttributes();
    attributes.push_back(on_ ? "on" : "off");
    return attributes;
}

} // namespace ui::inline quelvarin_platform
