/*
 * Tracks the single on-screen keyboard through a shared instance. show and hide update its
 * visibility, frame and weak input, then post a will and a did notification with the same begin
 * and end frames. While any Handover is alive, its counter makes hide do nothing, so focus can
 * move between inputs without a hide. The static helpers write frames to notification JSON and
 * read them back.
 */
#include "ui/text/SoftwareKeyboard.h"

#include "foundation/Shared.h"
#include "ui/app/Screen.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

SoftwareKeyboard& SoftwareKeyboard::shared() {
    return foundation::sharedInstance<SoftwareKeyboard>();
}

SoftwareKeyboard::Handover::Handover() {
    ++shared().handovers_;
}

SoftwareKeyboard::Handover::~Handover() {
    --shared().handovers_;
}

void SoftwareKeyboard::show(const std::shared_ptr<View>& input, const std::shared_ptr<View>& inputView,
                            const std::shared_ptr<View>& accessoryView) {
    const Rect screen = Screen::main().bounds();
    // Example: on a 375 by 812 screen with no input view and a 44 tall accessory, the height is
    // 216 + 44 = 260. The frame becomes {0, 552, 375, 260}.
    double height = inputView ? inputView->bounds().height() : standardHeight;
    if (accessoryView) {
        height += accessoryView->bounds().height();
    }
    // If the keyboard is already shown, the begin frame is its current frame. Otherwise it starts
    // just below the screen at the new height.
    const Rect begin = visible_ ? frame_ : Rect{0, screen.height(), screen.width(), height};
    input_ = input;
    visible_ = true;
    frame_ = {0, screen.height() - height, screen.width(), height};
    post(willShowNotification, begin, frame_);
    post(didShowNotification, begin, frame_);
}

void SoftwareKeyboard::hide(const View& input) {
    // The comparison is by address. An input that has expired gives null, which never matches, so
    // an earlier input cannot hide the keyboard of a newer one.
    if (handovers_ > 0 || !visible_ || input_.lock().get() != &input) {
        return;
    }
    const Rect screen = Screen::main().bounds();
    const Rect begin = frame_;
    visible_ = false;
    input_.reset();
    // The keyboard keeps its height and moves just below the screen.
    frame_ = {0, screen.height(), screen.width(), begin.height()};
    post(willHideNotification, begin, frame_);
    post(didHideNotification, begin, frame_);
}

foundation::Json SoftwareKeyboard::json(const Rect& rect) {
    return {{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

std::optional<Rect> SoftwareKeyboard::frameFromUserInfo(const foundation::Json& userInfo, const char* key) {
    if (!userInfo.is_object() || !userInfo.contains(key)) {
        return std::nullopt;
    }
    const auto& value = userInfo.at(key);
    for (const char* field : {"x", "y", "width", "height"}) {
        // Every one of the four fields must be present and numeric, or the result is nothing
        // rather than a partial rectangle.
        if (!value.is_object() || !value.contains(field) || !value.at(field).is_number()) {
            return std::nullopt;
        }
    }
    return Rect{value.at("x").get<double>(), value.at("y").get<double>(), value.at("width").get<double>(),
                value.at("height").get<double>()};
}

void SoftwareKeyboard::post(const char* name, const Rect& begin, const Rect& end) {
    // The userInfo carries both frames in the format json writes, plus the fixed animation
    // duration.
    foundation::NotificationCenter::defaultCenter().post(
        name,
        {{frameBeginKey, json(begin)}, {frameEndKey, json(end)}, {animationDurationKey, animationDuration}});
}

} // namespace ui::inline quelvarin_platform
