/*
 * Finds where a simulated finger should land to touch a view, or gives the reason it cannot. The
 * checks run in order: membership in a window, then layout, a system prompt, and visibility and
 * enabling on the view and its ancestors. Next come an on-screen area and, last, a hit test at the
 * centre of that area. refuse stores the reason only when the caller passed a whyNot string.
 */
#include "ui/gestures/TouchPoint.h"

#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controls/Control.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

namespace {

/// Why the view cannot take a finger at all, or nothing when it can.
std::optional<std::string> unreachable(const View& view, const Window& window) {
    for (const View* v = &view; v; v = v->superview().get()) {
        // Names the ancestor in each message, so the reason points at the view that blocks the
        // touch.
        const std::string who = v == &view ? "" : " (ancestor " + v->description() + ")";
        if (v->isHidden()) {
            return "is hidden" + who;
        }
        // Views with alpha below 0.01 count as transparent and cannot be touched.
        if (v->alpha() < 0.01) {
            return "is transparent" + who;
        }
        if (const auto* control = dynamic_cast<const Control*>(v); control && !control->isEnabled()) {
            return "is disabled" + who;
        }
        // The view's own interaction flag is skipped because its touches then go to an ancestor,
        // which the final hit test checks.
        if (v != &view && !v->isUserInteractionEnabled()) {
            return "does not take touches" + who;
        }
        // Stops at the window, so views above it are not checked.
        if (v == &window) {
            break;
        }
    }
    return std::nullopt;
}

/// The part of the view's bounds inside every ancestor (hit testing needs the point inside each).
Rect visibleRect(const View& view) {
    // Every rectangle is converted with a null target, into window coordinates, so all the
    // intersections happen in one space.
    Rect rect = view.convert(view.bounds(), nullptr);
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        rect = rect.intersection(ancestor->convert(ancestor->bounds(), nullptr));
    }
    return rect;
}

std::optional<Point> refuse(std::string* whyNot, std::string why) {
    if (whyNot != nullptr) {
        *whyNot = std::move(why);
    }
    return std::nullopt;
}

} // namespace

std::optional<Point> touchPoint(const View& view, std::string* whyNot) {
    const auto window = view.window();
    if (!window) {
        return refuse(whyNot, "is not in a window");
    }
    // Lays out first, so frames and the hit test below reflect the current layout.
    window->layoutIfNeeded();
    if (Application::shared().isShowingSystemPrompt()) {
        return refuse(whyNot, "is under the device-owner authentication prompt");
    }
    if (auto why = unreachable(view, *window)) {
        return refuse(whyNot, std::move(*why));
    }
    const Rect rect = visibleRect(view);
    if (rect.isEmpty()) {
        return refuse(whyNot, "is off screen");
    }
    // The centre of the visible part rather than of the whole bounds, so a partly clipped view is
    // still hit inside its visible area.
    const Point point = rect.center();
    const auto hit = window->hitTest(point);
    const bool reached = hit && (hit->isDescendant(view) ||
                                 // A view that takes no touches itself passes them to its ancestors.
                                 (!view.isUserInteractionEnabled() && view.isDescendant(*hit)));
    if (!reached) {
        return refuse(whyNot, hit ? "is covered by " + hit->description() : "takes no touches there");
    }
    return point;
}

} // namespace ui::inline quelvarin_platform
