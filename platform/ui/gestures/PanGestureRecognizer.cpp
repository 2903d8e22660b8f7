/*
 * Keeps the drag and its velocity in window coordinates and converts them into a view's space only
 * when they are read. translation subtracts a base that setTranslation moves, so a caller can
 * reset or rewrite the reading without changing the recorded movement.
 */
#include "ui/gestures/PanGestureRecognizer.h"

#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

namespace {
// A vector changes with rotation and scale between coordinate spaces, not with their origins.
Point vectorInto(const std::shared_ptr<View>& view, Point vector) {
    if (!view) {
        return vector;
    }
    // Converting the vector's tip and the origin, then subtracting, removes the offset between the
    // spaces; a null view leaves window coordinates.
    return view->convertFrom(vector, nullptr) - view->convertFrom(Point{}, nullptr);
}

Point vectorFrom(const std::shared_ptr<View>& view, Point vector) {
    if (!view) {
        return vector;
    }
    return view->convert(vector, nullptr) - view->convert(Point{}, nullptr);
}
} // namespace

Point PanGestureRecognizer::translation(const std::shared_ptr<View>& view) const {
    return vectorInto(view, movedInWindow_ - baseInWindow_);
}

void PanGestureRecognizer::setTranslation(Point translation, const std::shared_ptr<View>& view) {
    // Chosen so that translation(view) at once returns the given value, because moved − base then
    // equals vectorFrom(view, translation).
    baseInWindow_ = movedInWindow_ - vectorFrom(view, translation);
}

Point PanGestureRecognizer::velocity(const std::shared_ptr<View>& view) const {
    return vectorInto(view, velocityInWindow_);
}

void PanGestureRecognizer::setMovement(Point translationInWindow, Point velocityInWindow) {
    movedInWindow_ = translationInWindow;
    velocityInWindow_ = velocityInWindow;
}

} // namespace ui::inline quelvarin_platform
