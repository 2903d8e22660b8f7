#pragma once

#include "ui/view/GestureRecognizer.h"

namespace ui::inline quelvarin_platform {

/// Recognises a press held for `minimumPressDuration`: began, changed while the finger moves,
/// then ended (or cancelled); the actions run on each of them.
class LongPressGestureRecognizer : public GestureRecognizer {
    FOUNDATION_OBJECT(LongPressGestureRecognizer)
public:
    /// Seconds the finger must rest before the gesture begins (0.5).
    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    /// Points the finger may wander before the press fails (10).
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    /// Whether the view hears of the touch only once the press has failed.
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }

protected:
    LongPressGestureRecognizer() = default;
    explicit LongPressGestureRecognizer(Action action) { addTarget(std::move(action)); }

private:
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    bool delaysTouchesBegan_ = false;
};

} // namespace ui::inline quelvarin_platform
