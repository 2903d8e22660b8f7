#pragma once

#include "ui/view/GestureRecognizer.h"

#include <memory>

namespace ui::inline quelvarin_platform {

/// Recognises a drag: began, changed with each move, ended (or cancelled). The translation is the
/// distance moved since the start (or since the last `setTranslation`); the velocity is in points
/// per second. Both are vectors, converted into the coordinates of the view asked for.
class PanGestureRecognizer : public GestureRecognizer {
    FOUNDATION_OBJECT(PanGestureRecognizer)
public:
    /// The translation in `view`'s coordinates (the window's when null).
    Point translation(const std::shared_ptr<View>& view) const;
    /// Makes the current translation read `translation` in `view`'s coordinates.
    void setTranslation(Point translation, const std::shared_ptr<View>& view);
    Point velocity(const std::shared_ptr<View>& view) const;

    /// The drag so far and its speed, in window coordinates (the input dispatcher sets them).
    void setMovement(Point translationInWindow, Point velocityInWindow);

protected:
    PanGestureRecognizer() = default;
    explicit PanGestureRecognizer(Action action) { addTarget(std::move(action)); }

private:
    Point movedInWindow_;
    Point baseInWindow_;
    Point velocityInWindow_;
};

} // namespace ui::inline quelvarin_platform
