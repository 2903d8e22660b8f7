#pragma once

#include "foundation/NotificationCenter.h"
#include "ui/geometry/Point.h"
#include "ui/geometry/Rect.h"

#include <memory>
#include <optional>

namespace ui {
class GestureRecognizer;
class TapGestureRecognizer;
class View;
class Window;
} // namespace ui

namespace keyboard {

/// When the previous and next buttons of the toolbar above the keyboard show.
enum class PreviousNextDisplayMode { automatic, alwaysHide, alwaysShow };

/// Keeps the text input being edited clear of the keyboard. When the keyboard is about to show,
/// the window's content that holds the input (the window subview it is in) moves up until the
/// input's bottom sits `keyboardDistanceFromTextField` above the keyboard, but never so far that
/// the input's top leaves the window's safe area; when the keyboard hides, the content returns.
/// With `shouldResignOnTouchOutside`, a tap in the window outside the input ends its editing
/// (a tap on a control stays the control's). It follows the on-screen keyboard's notifications
/// from the moment it is first used. No toolbar is drawn: its settings are kept for callers.
class Manager {
public:
    static Manager& shared();

    bool enable() const { return enabled_; }
    /// Switching off puts moved content back and stops ending editing on outside taps.
    void setEnable(bool enable);
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign);
    bool enableAutoToolbar() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool enable) { autoToolbar_ = enable; }
    PreviousNextDisplayMode previousNextDisplayMode() const { return previousNextMode_; }
    void setPreviousNextDisplayMode(PreviousNextDisplayMode mode) { previousNextMode_ = mode; }
    /// Points kept between the input's bottom and the keyboard's top.
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double distance) { distance_ = distance; }

    /// The content moved up for the keyboard, while it is moved.
    std::shared_ptr<ui::View> movedView() const;

    Manager();
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

private:
    void keyboardWillShow(const foundation::Notification& notification);
    void keyboardWillHide();
    /// Moves the content for the current input and keyboard, from its resting place.
    void adjust();
    /// Puts moved content back where it was.
    void restore();
    void updateResignGesture(const std::shared_ptr<ui::Window>& window);
    void removeResignGesture();
    void tappedOutside(ui::GestureRecognizer& recognizer);

    bool enabled_ = true;
    bool resignOnTouchOutside_ = false;
    bool autoToolbar_ = true;
    PreviousNextDisplayMode previousNextMode_ = PreviousNextDisplayMode::automatic;
    double distance_ = 10;
    bool keyboardShown_ = false;
    /// The keyboard's last end frame, in screen coordinates.
    std::optional<ui::Rect> keyboardFrame_;
    std::weak_ptr<ui::View> movedView_;
    ui::Point restingCenter_;
    std::shared_ptr<ui::TapGestureRecognizer> resignGesture_;
    foundation::ObservationToken showObservation_;
    foundation::ObservationToken hideObservation_;
};

} // namespace keyboard
