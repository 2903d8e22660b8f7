#pragma once

#include "foundation/Json.h"
#include "foundation/NotificationCenter.h"
#include "ui/geometry/Rect.h"

#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {

class View;

/// The on-screen keyboard: shown while a text input is first responder, hidden when the last one
/// resigns. Each change is announced on the default notification centre, with the keyboard's
/// frame in screen coordinates under `frameEndKey` (and `frameBeginKey`) as
/// {"x", "y", "width", "height"}, and `animationDurationKey`. Moving focus from one input to
/// another announces a show again and no hide. The keyboard is `standardHeight` tall, or its
/// input view's height, plus the input accessory view's height, across the screen's width.
class SoftwareKeyboard {
public:
    static constexpr const char* willShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* didShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* willHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* didHideNotification = "KeyboardDidHideNotification";
    static constexpr const char* frameBeginKey = "KeyboardFrameBeginUserInfoKey";
    static constexpr const char* frameEndKey = "KeyboardFrameEndUserInfoKey";
    static constexpr const char* animationDurationKey = "KeyboardAnimationDurationUserInfoKey";
    static constexpr double standardHeight = 216;
    static constexpr double animationDuration = 0.25;

    static SoftwareKeyboard& shared();

    bool isVisible() const { return visible_; }
    /// The frame while shown; below the screen while hidden.
    Rect frame() const { return frame_; }
    /// The input the keyboard types into, if any.
    std::shared_ptr<View> input() const { return input_.lock(); }

    /// Shows (or re-targets) the keyboard for `input`.
    void show(const std::shared_ptr<View>& input, const std::shared_ptr<View>& inputView,
              const std::shared_ptr<View>& accessoryView);
    /// Hides the keyboard when `input` is the one it types into and no other input is taking over.
    void hide(const View& input);

    /// Held while focus passes to another input, so that the outgoing one does not hide the
    /// keyboard the incoming one is about to show.
    class Handover {
    public:
        Handover();
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;
    };

    /// The frame in a keyboard notification (`frameEndKey` by default), if it carries one.
    static std::optional<Rect> frameFromUserInfo(const foundation::Json& userInfo,
                                                 const char* key = frameEndKey);
    static foundation::Json json(const Rect& rect);

private:
    void post(const char* name, const Rect& begin, const Rect& end);

    bool visible_ = false;
    Rect frame_;
    std::weak_ptr<View> input_;
    int handovers_ = 0;
};

} // namespace ui::inline quelvarin_platform
