#pragma once

#include "foundation/NotificationCenter.h"
#include "ui/geometry/Point.h"
#include "ui/geometry/Rect.h"

#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {
class GestureRecognizer;
class ScrollView;
class TapGestureRecognizer;
class View;
class Window;
} // namespace ui::inline quelvarin_platform

namespace keyboard::inline quelvarin_platform {

/// When the previous and next buttons of the toolbar above the keyboard show.
enum class PreviousNextDisplayMode { automatic, alwaysHide, alwaysShow };

/// Keeps the text input being edited clear of the keyboard. When the keyboard is about to show:
/// - for an input inside a scroll view (a table, a form) whose part above the keyboard can show it,
///   that scroll view's bottom content inset
///   grows to the part of it the keyboard covers (when larger) and it scrolls the least needed for the
///   input's bottom to sit `keyboardDistanceFromTextField` above the keyboard; moving to another input
///   scrolls on from there. When the keyboard hides, the inset and the offset it had come back;
/// - otherwise the window's content that holds the input (the window subview it is in) moves up
///   until the input's bottom sits `keyboardDistanceFromTextField` above the keyboard, but never
///   so far that the input's top leaves the window's safe area; when the keyboard hides, the
///   content returns.
/// With `shouldResignOnTouchOutside`, a tap in the window outside the input ends its editing
/// (a tap on a control stays the control's). It follows the on-screen keyboard's notifications
/// from the moment it is first used. No toolbar is drawn: its settings are kept for callers.
/// Inputs inside content that keeps them clear of the keyboard itself are left alone.
class Manager {
public:
    static Manager& shared();

    /// Leaves the inputs inside `content` to it: content that keeps them clear of the keyboard
    /// itself (an alert that lifts its card over a dimmed screen) is neither moved nor scrolled.
    /// Held weakly; it holds whether or not the manager has been made yet, and making it here
    /// would start its work for the whole application.
    static void disableDistanceHandling(const std::shared_ptr<ui::View>& content);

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
    /// The scroll view scrolled for the keyboard, while its inset is grown.
    std::shared_ptr<ui::ScrollView> scrolledView() const;

    Manager();
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

private:
    void keyboardWillShow(const foundation::Notification& notification);
    void keyboardWillHide();
    /// Moves the content for the current input and keyboard, from its resting place.
    void adjust();
    /// Whether the part of `scroll` above the keyboard is tall enough to show `view`.
    bool showsAboveKeyboard(const ui::View& view, const ui::ScrollView& scroll,
                            const ui::Window& window) const;
    /// Grows the inset of `scroll` by the keyboard's overlap and scrolls `view` above the keyboard.
    void scrollToReveal(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::ScrollView>& scroll,
                        const ui::Window& window);
    /// Puts moved content and a scrolled view back where they were.
    void restore();
    void restoreMovedView();
    void restoreScrolledView();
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
    std::weak_ptr<ui::ScrollView> scrolledView_;
    ui::Point restingOffset_;
    ui::EdgeInsets restingInset_;
    std::shared_ptr<ui::TapGestureRecognizer> resignGesture_;
    foundation::ObservationToken showObservation_;
    foundation::ObservationToken hideObservation_;
};

} // namespace keyboard::inline quelvarin_platform
